// An Update_Info row: its version text and its file entry, as the updater reads them.
#include <QString>
#include <QStringList>

#include "tests/fuzz/fuzz_target.h"
#include "updater/update_entry.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return 0; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // "version\nentry": the version column, then the entry column.
  const QString row = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
  const QString version = row.section(QLatin1Char('\n'), 0, 0);
  const QString text = row.section(QLatin1Char('\n'), 1);
  (void)vl::updater::countsAsInstalled(version, text.left(7));
  (void)vl::updater::barStep(int(size));

  vl::updater::UpdateEntry e;
  if (!vl::updater::parseUpdateEntry(text, &e)) {
    FUZZ_CHECK(text.count(QLatin1Char(';')) < 2);
    return 0;
  }
  (void)vl::updater::remotePathStaysInPub(e.remotePath);
  const QString place = vl::updater::targetRelativePath(e);
  if (place.isEmpty()) return 0;
  // A place is a relative path of plain names: it cannot lead out of the program folder.
  FUZZ_CHECK(!place.startsWith(QLatin1Char('/')) && !place.contains(QLatin1Char('\\')) &&
             !place.contains(QLatin1Char(':')) && !place.contains(QChar(0)));
  for (const QString& part : place.split(QLatin1Char('/'))) {
    FUZZ_CHECK(!part.isEmpty() && part != QLatin1String(".") && part != QLatin1String(".."));
  }
  FUZZ_CHECK(place.endsWith(e.fileName));
  return 0;
}
