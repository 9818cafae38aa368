// The bridge file: the file's exact lines, its owner-only mode, a round trip and the file
// gone after it, lines of other or lower-case keys, missing number lines, line breaks in
// values, a name that would leave the cache directory, and no cache directory at all.
#include "desk/common/clsBridgeFile.h"
#include "desk/common/tests/DeskTest.h"
#include "platform/ui/MessageBox.h"
#include "testing/LeaseHolder.h"
#include "testing/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace desk::test {
namespace {

class BridgeFileTest : public DeskTest {
protected:
    BridgeFileTest() { setSetting("CacheRes", cache_.path()); }
    QString path(const QString& name) const
    {
        return QString::fromStdString(cache_.path()) + QLatin1Char('/') + name;
    }
    void write(const QString& name, const QByteArray& bytes) const
    {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static clsBridgeFile filled()
    {
        clsBridgeFile b;
        b.Profile = QStringLiteral("PAYROLL");
        b.version = QStringLiteral("12");
        b.PDFName = QStringLiteral("C:\\temp\\p.pdf");
        b.Server = QStringLiteral("DEMO");
        b.userID = QStringLiteral("ANNA");
        b.ArchLabel = QStringLiteral("TAPE 7");
        b.CatalogDate = QStringLiteral("20240105");
        b.CatalogTime = QStringLiteral("08300000");
        b.ReportDate = QStringLiteral("2024-01-05");
        b.ReportTime = QStringLiteral("08:30");
        b.ReportSize = QStringLiteral("4096");
        b.ReportDescription = QStringLiteral("Caf\u00e9");
        b.AuthLevel = 1;
        b.ClientID = -42;
        return b;
    }

    qvtest::TempDir cache_;
};

TEST_F(BridgeFileTest, SavedLinesAreReadBackAndTheFileIsGoneAfterwards)
{
    clsBridgeFile saved = filled();
    ASSERT_TRUE(saved.SaveValues());
    ASSERT_FALSE(saved.TempName().isEmpty());
    QFile file(path(saved.TempName()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("PF PAYROLL\r\nVR 12\r\nSR DEMO\r\nUS ANNA\r\n"
                                         "AL TAPE 7\r\nFL C:\\temp\\p.pdf\r\nCD 20240105\r\n"
                                         "CT 08300000\r\nRD 2024-01-05\r\nRT 08:30\r\nSZ 4096\r\n"
                                         "DS Caf\xe9\r\nAU 1\r\nCL -42\r\n"));
    EXPECT_EQ(file.permissions() &
                  ~(QFile::ReadUser | QFile::WriteUser | QFile::ReadOwner | QFile::WriteOwner),
              QFile::Permissions());
    file.close();
    // Only the file itself is left in the directory: the temporary went with the rename.
    EXPECT_EQ(QDir(QString::fromStdString(cache_.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{saved.TempName()});

    clsBridgeFile loaded;
    ASSERT_TRUE(loaded.LoadValues(saved.TempName()));
    for (const auto& [got, want] : {std::pair{loaded.Profile, saved.Profile},
                                    {loaded.version, saved.version},
                                    {loaded.PDFName, saved.PDFName},
                                    {loaded.Server, saved.Server},
                                    {loaded.userID, saved.userID},
                                    {loaded.ArchLabel, saved.ArchLabel},
                                    {loaded.CatalogDate, saved.CatalogDate},
                                    {loaded.CatalogTime, saved.CatalogTime},
                                    {loaded.ReportDate, saved.ReportDate},
                                    {loaded.ReportTime, saved.ReportTime},
                                    {loaded.ReportSize, saved.ReportSize},
                                    {loaded.ReportDescription, saved.ReportDescription}})
        EXPECT_EQ(got, want);
    EXPECT_EQ(loaded.AuthLevel, 1);
    EXPECT_EQ(loaded.ClientID, -42);
    EXPECT_TRUE(loaded.TempName().isEmpty());
    EXPECT_FALSE(QFile::exists(path(saved.TempName())));
    EXPECT_FALSE(loaded.LoadValues(saved.TempName()));
}

TEST_F(BridgeFileTest, MissingNumberLinesKeepTheirValuesAndOtherKeysAreSkipped)
{
    write(QStringLiteral("100.5"), "pf lower\r\nPF PAYROLL\r\nXX other\r\nVR\r\nSR DEMO\r\n"
                                   "PF LATER\r\nDS a line\r\nbroken\r\n");
    clsBridgeFile b = filled();
    b.AuthLevel = 3;
    b.ClientID = 9;
    ASSERT_TRUE(b.LoadValues(QStringLiteral("100.5")));
    EXPECT_EQ(b.Profile, "LATER");
    EXPECT_EQ(b.version, "");
    EXPECT_EQ(b.Server, "DEMO");
    EXPECT_EQ(b.userID, "");
    EXPECT_EQ(b.ReportDescription, "a line");
    EXPECT_EQ(b.AuthLevel, 3);
    EXPECT_EQ(b.ClientID, 9);

    // A number line that is no number fails, and the file stays.
    write(QStringLiteral("7"), "PF ONE\r\nAU x1\r\nSR TWO\r\n");
    EXPECT_FALSE(b.LoadValues(QStringLiteral("7")));
    EXPECT_EQ(b.Profile, "ONE");
    EXPECT_EQ(b.Server, "");
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("7"))));
}

TEST_F(BridgeFileTest, LineBreaksInValuesBecomeBlanksAndNamesStayInTheCacheDirectory)
{
    clsBridgeFile b = filled();
    b.ArchLabel = QStringLiteral("TAPE\r\nAU 1");
    ASSERT_TRUE(b.SaveValues());
    clsBridgeFile loaded;
    loaded.AuthLevel = 5;
    ASSERT_TRUE(loaded.LoadValues(b.TempName()));
    EXPECT_EQ(loaded.ArchLabel, "TAPE  AU 1");
    EXPECT_EQ(loaded.AuthLevel, 1);

    const qvtest::TempDir elsewhere;
    const QString outside = QString::fromStdString(elsewhere.path()) + QStringLiteral("/x");
    QFile file(outside);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("PF OUTSIDE\r\n");
    file.close();
    for (const QString& name :
         {outside, QStringLiteral("../x"), QStringLiteral(""), QStringLiteral("..")})
        EXPECT_FALSE(loaded.LoadValues(name)) << name.toStdString();
    EXPECT_TRUE(QFile::exists(outside));
    EXPECT_EQ(loaded.Profile, "");
}

// Only a regular file is read: a FIFO of the name does not hold the reader until a writer
// appears, and neither it nor a directory is taken for a bridge file or deleted.
TEST_F(BridgeFileTest, OnlyARegularFileIsReadAndAFifoDoesNotBlock)
{
    const std::string fifo = path(QStringLiteral("FIFO")).toStdString();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_TRUE(QDir(QString::fromStdString(cache_.path())).mkdir(QStringLiteral("DIR")));
    std::promise<void> finished;
    std::atomic<bool> released{false};
    // Should the reader wait for a writer, this one lets it go, so the test fails instead of
    // hanging; the bound is only a failure bound.
    std::thread rescue([&fifo, &released, done = finished.get_future()] {
        if (done.wait_for(std::chrono::minutes(2)) == std::future_status::ready) return;
        released = true;
        ::close(::open(fifo.c_str(), O_WRONLY | O_CLOEXEC));
    });
    clsBridgeFile loaded;
    const bool fromFifo = loaded.LoadValues(QStringLiteral("FIFO"));
    finished.set_value();
    rescue.join();
    EXPECT_FALSE(released) << "the reader waited for a writer";
    EXPECT_FALSE(fromFifo);
    EXPECT_FALSE(loaded.LoadValues(QStringLiteral("DIR")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("FIFO"))));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("DIR"))));
}

// A file far longer than a bridge file is not read into memory, taken for one or deleted.
// A bridge file that a file server on this machine holds a lease on (the cache folder shared,
// a client of the share having the file open) is read once the server gives the lease back,
// where the open that does not wait was refused as "try again" and the values went unread.
TEST_F(BridgeFileTest, AFileAServerHoldsALeaseOnIsRead)
{
    write(QStringLiteral("100.5"), "PF PAYROLL\r\nSR DEMO\r\n");
    const qvtest::LeaseHolder server(path(QStringLiteral("100.5")).toStdString(),
                                     qvtest::LeaseHolder::Kind::Write);
    if (!server.held()) GTEST_SKIP() << "no leases on this file system";
    clsBridgeFile loaded;
    ASSERT_TRUE(loaded.LoadValues(QStringLiteral("100.5")));
    EXPECT_EQ(loaded.Profile, "PAYROLL");
    EXPECT_EQ(loaded.Server, "DEMO");

    // A link under the name leads elsewhere: it is no file of the folder's own, and not read.
    qvtest::TempDir elsewhere;
    const std::string target = elsewhere.write("200.5", "PF OTHER\r\n");
    ASSERT_EQ(::symlink(target.c_str(), path(QStringLiteral("200.5")).toStdString().c_str()), 0);
    EXPECT_FALSE(loaded.LoadValues(QStringLiteral("200.5")));
}

TEST_F(BridgeFileTest, AFileFarLongerThanABridgeFileIsNeitherReadNorDeleted)
{
    write(QStringLiteral("HUGE"), QByteArray("PF PAYROLL\r\n"));
    ASSERT_TRUE(QFile::resize(path(QStringLiteral("HUGE")), qint64{64} * 1024 * 1024));
    clsBridgeFile loaded;
    EXPECT_FALSE(loaded.LoadValues(QStringLiteral("HUGE")));
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("HUGE"))));
}

// Another writer puts a new file under the name after this reader read the old one: the
// reader keeps what it read, and the new file, which it never read, stays for its reader.
TEST_F(BridgeFileTest, AFileReplacedAfterItWasReadStaysForItsReader)
{
    write(QStringLiteral("65.25"), QByteArray("PF PAYROLL\r\n"));
    write(QStringLiteral("NEWER"), QByteArray("PF GLEDGER\r\n"));
    bool replaced = false;
    clsBridgeFile::setAfterReading([&] {
        // Renamed over it, as a writer's save puts its file in place.
        replaced = std::rename(path(QStringLiteral("NEWER")).toStdString().c_str(),
                               path(QStringLiteral("65.25")).toStdString().c_str()) == 0;
    });
    clsBridgeFile loaded;
    const bool read = loaded.LoadValues(QStringLiteral("65.25"));
    clsBridgeFile::setAfterReading({});
    ASSERT_TRUE(replaced);
    EXPECT_TRUE(read);
    EXPECT_EQ(loaded.Profile, QStringLiteral("PAYROLL"));
    QFile kept(path(QStringLiteral("65.25")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("PF GLEDGER\r\n"));
    // Nothing else is left behind in the directory.
    EXPECT_EQ(QDir(QString::fromStdString(cache_.path())).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("65.25")});

    // Without a writer in between, the file read is the one deleted.
    clsBridgeFile again;
    EXPECT_TRUE(again.LoadValues(QStringLiteral("65.25")));
    EXPECT_EQ(again.Profile, QStringLiteral("GLEDGER"));
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("65.25"))));
    EXPECT_TRUE(QDir(QString::fromStdString(cache_.path()))
                    .entryList(QDir::Files | QDir::Hidden)
                    .isEmpty());
}

TEST_F(BridgeFileTest, TheNameIsTheTimeOfDayInSecondsAndNoCacheDirectoryWritesNothing)
{
    const QChar point = QLocale::system().decimalPoint().front();
    EXPECT_EQ(clsBridgeFile::nameForTime(65.25F), QStringLiteral("65") + point + "25");
    EXPECT_EQ(clsBridgeFile::nameForTime(86399.99F), QStringLiteral("86399") + point + "99");
    EXPECT_EQ(clsBridgeFile::nameForTime(7.0F), "7");

    setSetting("CacheRes", "/no/such/directory");
    clsBridgeFile b = filled();
    boxes_->answer(ui::vbOK);
    EXPECT_FALSE(b.SaveValues());
    EXPECT_TRUE(b.TempName().isEmpty());
    ASSERT_EQ(boxes_->boxes().size(), 1u);
    EXPECT_EQ(boxes_->boxes()[0].text, "Cannot retrieve Cache Resource Dir from Registry");
}

// Saves within one step of the clock each get a name of their own, the next time of day
// that reads differently, and a file another writer put under a name is never replaced:
// every file is there for its reader, in the cache directory itself.
TEST_F(BridgeFileTest, SavesWithinOneStepOfTheClockGetNamesOfTheirOwn)
{
    const QChar point = QLocale::system().decimalPoint().front();
    const struct {
        float seconds;
        std::vector<QString> names;
    } cases[] = {
        {65.25F,
         {"65" + QString(point) + "25", "65" + QString(point) + "25001",
          "65" + QString(point) + "25002"}},
        // Seven digits at this time of day step by hundredths.
        {86399.99F, {"86399" + QString(point) + "99", "86400", "86400" + QString(point) + "01"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        clsBridgeFile::setClock([&] { return c.seconds; });
        // Another writer's file under the second name stays as it is.
        write(c.names[1], "OTHER WRITER");
        std::vector<QString> saved;
        for (int i = 0; i < 2; ++i) {
            clsBridgeFile b = filled();
            b.version = QString::number(i);
            ASSERT_TRUE(b.SaveValues());
            saved.push_back(b.TempName());
        }
        clsBridgeFile::setClock({});
        EXPECT_EQ(saved, (std::vector<QString>{c.names[0], c.names[2]}));
        for (int i = 0; i < 2; ++i) {
            clsBridgeFile loaded;
            ASSERT_TRUE(loaded.LoadValues(saved[static_cast<std::size_t>(i)]));
            EXPECT_EQ(loaded.version, QString::number(i));
        }
        QFile other(path(c.names[1]));
        ASSERT_TRUE(other.open(QIODevice::ReadOnly));
        EXPECT_EQ(other.readAll(), QByteArray("OTHER WRITER"));
        other.remove();
        EXPECT_TRUE(QDir(QString::fromStdString(cache_.path()))
                        .entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot)
                        .isEmpty());
    }
}

} // namespace
} // namespace desk::test
