#pragma once
// The bridge file: the data of one report version with the user's connection data, handed
// to another program through a short-lived text file in the cache directory. SaveValues
// writes the properties into a new file named by the time of day and leaves its name in
// TempName; LoadValues reads a file of the cache directory back and deletes it. The file
// lies in the cache directory itself, not in the program's own folder there: the program
// it is handed to finds it by its name in the cache directory. A save never replaces a
// file: when the time's name is taken (two saves within one step of the clock), the next
// time of day that reads differently names it.
//
// Fourteen lines "XX value" with CR LF, in the ANSI code page. The file is the user's own
// (0600), created under a temporary name and renamed into place whole, so that a reader
// never sees half of it; a line break inside a value becomes a blank, so every value stays
// on its line.
#include <QString>

#include <cstdint>
#include <functional>

namespace desk {

class clsBridgeFile {
public:
    QString Profile;
    QString version;
    QString PDFName;
    QString Server;
    QString userID;
    QString ArchLabel;
    QString CatalogDate;
    QString CatalogTime;
    QString ReportDate;
    QString ReportTime;
    QString ReportSize;
    QString ReportDescription;
    std::int32_t AuthLevel = 0;
    std::int32_t ClientID = 0;

    [[nodiscard]] const QString& TempName() const { return TempName_; }

    // False when nothing was written: no cache directory (its box was shown), or the file
    // could not be created or written, or no free name was found (TempName then names the
    // file that was not written).
    [[nodiscard]] bool SaveValues();
    // Reads the file of that base name in the cache directory and deletes it. False when
    // there is no cache directory (nothing changes), the name is no plain file name, the
    // file is no regular file, is far longer than a bridge file or cannot be read, or an
    // "AU" or "CL" value is no number; the file then stays, and the properties keep what was
    // read up to that line. A file another writer put under the name after the read stays.
    [[nodiscard]] bool LoadValues(const QString& fileName);

    // Test seam: runs between the reading of a file and its deletion; empty runs nothing.
    static void setAfterReading(std::function<void()> hook);
    // Test seam: the seconds since midnight a save is named by; empty reads the clock.
    static void setClock(std::function<float()> secondsSinceMidnight);

    // The file's name for a time of day: its seconds since midnight in single precision,
    // at most seven significant digits, with the user's decimal separator (65.25).
    [[nodiscard]] static QString nameForTime(float secondsSinceMidnight);

private:
    QString TempName_;
    QString CacheDir_;
};

} // namespace desk
