// How the client fits a Linux desktop: the name of its menu entry, Qt's own texts in Korean, and a
// program folder the member can write.
#pragma once

#include <QString>

namespace vl::client {

// The menu entry's file name without ".desktop" (also the Wayland application id).
inline constexpr const char* kDesktopFileName = "local.versalune.Scribewell";

// At start, before any window: the menu entry's name, Qt's texts, the controls' accessible names.
void prepareDesktop();

// Loads Qt's own texts (dialog buttons, line-edit menus) for the system's language, else in Korean,
// the language of the program's own texts. False when Debian's translations are not installed.
bool installQtTranslations();

// The accessible names of the controls that show only a picture ("window/control" as the windows
// and controls are named); empty for a control without one.
QString controlName(const QString& window, const QString& control);
void installAccessibleNames();

// The first of the program folder, its Txt folder and its member file that this user cannot write
// into; empty when all can be written. Tried by writing, as permission bits do not tell for root,
// ACLs or a read-only mount.
QString unwritableProgramPlace(const QString& programFolder);

// At start: a program folder the member cannot write is reported in a message box naming it and
// why it must be writable; then false (the program ends).
bool programFolderWritableOrReport();

}  // namespace vl::client
