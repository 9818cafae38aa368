#pragma once
// Readers of the machine settings that the setup program leaves under
// HKEY_LOCAL_MACHINE\Software\Velmora\QVDESK32, and of the few system keys QvDesk looks
// at. Nothing is cached: every call reads the registry again. Only the two directory
// readers show a box, and only when their setting is missing or names nothing that exists.
#include "platform/win/Registry.h"

#include <QString>

#include <string_view>

namespace desk::Registry {

inline constexpr std::string_view kMachineKey = "Software\\Velmora\\QVDESK32";
// The largest value ReadRegString reads, terminator included.
inline constexpr win::DWORD kValueBufferSize = 1024;

// True with the value in `text` when it was read; false with `text` empty when the key or
// value is missing, unreadable or longer than kValueBufferSize bytes. An empty
// `valueName` reads the key's default value. A string gives its text, a DWORD "&h"
// followed by eight hexadecimal digits, any other type the empty text.
[[nodiscard]] bool ReadRegString(win::HKEY root, std::string_view keyPath,
                                 std::string_view valueName, QString& text);

// The default mail program's name (default value of Software\Clients\Mail), or "".
QString GetDefaultMailClient();
// "PdfViewer", or "" when missing; the program is not looked for.
QString GetPdfViewerPath();
// "Document Opener": the program that opens a document with its associated program, its
// path the one argument; "" when missing (the desktop's xdg-open is used).
QString GetDocumentOpener();
// The program of the first Adobe Reader or Acrobat install-path key that has a value,
// when that program exists; otherwise "".
QString FindAcrobatPath();
// "Setup Files Path" when it names something that exists; otherwise the box "Cannot
// retrieve Client Executable Dir from Registry" and "".
QString GetSetupFilesPath();
// "CacheRes" when it names something that exists; otherwise the box "Cannot retrieve
// Cache Resource Dir from Registry" and "".
QString GetCacheResDir();

// Names each settings file that cannot be read, with what is wrong with it, in one box each;
// start-up calls it once, before anything reads them, and the program goes on with the
// settings it can read (which then say only that a setting is missing).
void NameUnreadableSettingsFiles();
// Whether the machine settings file cannot be read. Start-up has named it then, and what
// fails for want of its settings (a directory setting, the registration QvLink is created
// from) says nothing more of its own: one cause, one box.
[[nodiscard]] bool MachineSettingsUnreadable();

} // namespace desk::Registry
