// The 66 book names in book order, as the process-wide texts hold them: the Korean names each
// followed by ";" (so the text ends with ";"), the English names joined by ";" (no blanks inside
// a name, no ";" at the end). Readers split them at ";".
#pragma once

namespace vl::client {

inline const char* kBookNamesKo =
    "창세기;출애굽기;레위기;민수기;신명기;여호수아;사사기;룻기;사무엘상;사무엘하;열왕기상;열왕기하;역대상;역대하;"
    "에스라;느헤미야;에스더;욥기;시편;잠언;전도서;아가;이사야;예레미야;예레미야애가;에스겔;다니엘;호세아;요엘;아모스;"
    "오바댜;요나;미가;나훔;하박국;스바냐;학개;스가랴;말라기;마태복음;마가복음;누가복음;요한복음;사도행전;로마서;"
    "고린도전서;고린도후서;갈라디아서;에베소서;빌립보서;골로새서;데살로니가전서;데살로니가후서;디모데전서;디모데후서;"
    "디도서;빌레몬서;히브리서;야고보서;베드로전서;베드로후서;요한일서;요한이서;요한삼서;유다서;요한계시록;";

inline const char* kBookNamesEn =
    "Genesis;Exodus;Leviticus;Numbers;Deuteronomy;Joshua;Judges;Ruth;1Samuel;2Samuel;1Kings;2Kings;1Chronicles;"
    "2Chronicles;Ezra;Nehemiah;Esther;Job;Psalms;Proverbs;Ecclesiastes;SongofSongs;Isaiah;Jeremiah;Lamentations;"
    "Ezekiel;Daniel;Hosea;Joel;Amos;Obadiah;Jonah;Micah;Nahum;Habakkuk;Zephaniah;Haggai;Zechariah;Malachi;Matthew;"
    "Mark;Luke;John;Acts;Romans;1Corinthians;2Corinthians;Galatians;Ephesians;Philippians;Colossians;1Thessalonians;"
    "2Thessalonians;1Timothy;2Timothy;Titus;Philemon;Hebrews;James;1Peter;2Peter;1John;2John;3John;Jude;Revelation";

}  // namespace vl::client
