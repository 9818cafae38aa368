// QVEmail as the desktop program uses it: registered, created from the registry, given
// an attachment, and asked afterwards whether errors were found. The mail leaves through
// the machine's configured path: a scripted user works the compose dialog, SMTP goes to a
// loopback sink, web attachments come from a loopback HTTP server, and the composer is a
// stub that records how it was started.
#include "components/postrix/PostrixTypes.h"
#include "platform/com/Activation.h"
#include "platform/com/Bstr.h"
#include "platform/com/DispatchDriver.h"
#include "platform/com/Guid.h"
#include "platform/mail/AttachmentCopies.h"
#include "platform/mail/MailHandOff.h"
#include "platform/mail/MailSettings.h"
#include "platform/ui/ModalDialog.h"
#include "platform/win/Registry.h"
#include "testing/HttpFileServer.h"
#include "testing/MimeParts.h"
#include "testing/RecordingStub.h"
#include "testing/RegisterLibrary.h"
#include "testing/ScriptedCompose.h"
#include "testing/SmtpSink.h"
#include "testing/TempRegistry.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iterator>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace postrix {
namespace {

using com::Bstr;
using com::ComPtr;
using qvtest::ComposeInput;
using qvtest::ComposeShown;

// The explicit length of 24 keeps the bytes after the embedded NUL; built from the bare literal,
// the string would stop after the first 10. The bytes are picked to show damage in transit: a NUL,
// values above 0x7f, and a line holding a single dot, which ends the DATA section in SMTP if it is
// sent unescaped.
const std::string kPdf = std::string("%PDF-1.4\r\n\0\x01\xfe\xff\r\n.\r\n%%EOF", 24);

// Lists bare entry names, folders included, without descending into them. An empty result
// therefore means that neither a file nor a folder was left behind. A directory that does not
// exist makes the iterator throw.
std::vector<std::string> filesIn(const std::string& dir)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    // Directory order is unspecified; sorting lets callers compare with a fixed list and take the
    // first name predictably.
    std::sort(names.begin(), names.end());
    return names;
}

// Shared ground for the tests: private directories for TEMP, local files and the composer's
// copies, a loopback web server, and a dialog service that answers in place of a user. A test sets
// the registry and scripts the dialog first, then calls DoEmailWithAttachment, which does its work
// before it returns, and finally inspects the sink, the stub or the directories.
class QVEmailTest : public qvtest::TempRegistryTest {
protected:
    // The checks are EXPECT rather than ASSERT because a fatal assertion returns from its function
    // with a value, which a constructor does not allow.
    QVEmailTest()
    {
        // The old value is copied into a string before setenv replaces it, since the pointer from
        // getenv may not survive the change. The directories are members, so they already exist
        // when this body runs.
        if (const char* previous = std::getenv("TEMP")) previousTemp_ = previous;
        ::setenv("TEMP", temp.path().c_str(), 1);
        EXPECT_TRUE(qvtest::registerLibrary(POSTRIX_LIBRARY_PATH));
        // The tests share a process, so a password remembered from an earlier send must not take
        // the place of the one a test types.
        mail::forgetSmtpPassword();
        // The composer's copies go below the test's own cache directory.
        win::RegKey key;
        EXPECT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "Software\\Velmora\\QvDesk32"),
                  win::ERROR_SUCCESS);
        EXPECT_EQ(key.setString("CacheRes", cache.path()), win::ERROR_SUCCESS);
    }

    // The one copy the composer was given, and its folder's only file.
    std::string composerCopy(const std::string& name) const
    {
        // The path is put together from the folder found and the given name; the file itself is
        // not looked at, so callers check it. Call this after exactly one send, because a second
        // folder fails the count.
        const std::string base = mail::attachmentCopiesDirectory().toStdString();
        const std::vector<std::string> folders = filesIn(base);
        EXPECT_EQ(folders.size(), 1u);
        // The count check does not stop the function, so an empty list must not reach folders[0].
        return folders.empty() ? std::string() : base + "/" + folders[0] + "/" + name;
    }

    // Also undoes the TEMP value that a test sets itself. An unset variable and an empty one are
    // different states, which is why the old value is an optional and there are two branches. The
    // body runs before the members are destroyed, so TEMP no longer names the temporary directory
    // when that goes.
    ~QVEmailTest() override
    {
        if (previousTemp_)
            ::setenv("TEMP", previousTemp_->c_str(), 1);
        else
            ::unsetenv("TEMP");
    }

    // Goes through the registered ProgID rather than constructing the class directly, so each test
    // using it also depends on the registration made in the constructor.
    ComPtr<IQVEmail> create()
    {
        com::CLSID clsid{};
        EXPECT_EQ(com::CLSIDFromProgID(u"Postrix.QVEmail", &clsid), win::S_OK);
        ComPtr<IQVEmail> email;
        EXPECT_EQ(com::CoCreateInstance(clsid, email), win::S_OK);
        return email;
    }

    // Writes string values only; tests that need a number open the same key and use setDword. A
    // failed ASSERT leaves this helper, not the test that called it.
    void setMail(const char* name, const std::string& value)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, mail::kMailSettingsKey), win::ERROR_SUCCESS);
        ASSERT_EQ(key.setString(name, value), win::ERROR_SUCCESS);
    }

    // With "Microsoft Outlook" as the name, the tests below see the mail go to the configured
    // composer; tests that leave it unset get the compose dialog.
    void setDefaultClient(const std::string& name)
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, "Software\\Clients\\Mail"),
                  win::ERROR_SUCCESS);
        ASSERT_EQ(key.setString("", name), win::ERROR_SUCCESS);
    }

    // Must be called before the send, because the dialog opens and closes inside
    // DoEmailWithAttachment. `shown` is shared with the responder, so the test can read what the
    // dialog displayed after the dialog is gone. Tests that expect no dialog script none.
    qvtest::ScriptedModalDialogs& compose(ComposeInput input,
                                          std::shared_ptr<ComposeShown> shown = {})
    {
        return dialogs_->respond(qvtest::composeResponder(std::move(input), std::move(shown)));
    }

    // The compose dialog as `compose` works it, once `look` has seen the files as they
    // are while the dialog is open.
    void composeAfter(std::function<void()> look, ComposeInput input)
    {
        // Both callables are moved into the lambda, which outlives this call. `look` may capture
        // the test's locals by reference as long as the send happens in that same test.
        dialogs_->respond([look = std::move(look),
                           responder = qvtest::composeResponder(std::move(input))](QDialog& d) {
            look();
            return responder(d);
        });
    }

    // Takes the setter as a pointer to member, so one helper serves each string property and
    // checks its result. The Bstr is a temporary that lasts until the end of the statement, so the
    // raw pointer is valid during the setter call and no longer.
    static void put(const ComPtr<IQVEmail>& email, com::HRESULT (IQVEmail::*setter)(BSTR),
                    const std::string& utf8)
    {
        EXPECT_EQ(((*email).*setter)(Bstr::fromUtf8(utf8).get()), win::S_OK);
    }

    // The sink received one mail, with the downloaded r1.pdf attached intact.
    static void expectOneMailOfThePdf(const qvtest::SmtpSink& sink)
    {
        const auto received = sink.received();
        // The size checks are fatal because the lines after them index into the vectors. Part 0 is
        // the message text and part 1 the attachment.
        ASSERT_EQ(received.size(), 1u);
        const qvtest::ParsedMail mail = qvtest::parseMail(received[0].data);
        ASSERT_EQ(mail.parts.size(), 2u);
        EXPECT_EQ(mail.parts[1].fileName, "r1.pdf");
        EXPECT_EQ(mail.parts[1].body, kPdf);
    }

    static std::int32_t errorsFound(const ComPtr<IQVEmail>& email)
    {
        // Starts at -1 so that a getter which returns S_OK without writing is not mistaken for "no
        // errors".
        std::int32_t found = -1;
        EXPECT_EQ(email->get_ErrorsFound(&found), win::S_OK);
        return found;
    }

    // Converts to UTF-8 so that messages compare directly with the narrow strings and paths in the
    // tests.
    static std::string lastError(const ComPtr<IQVEmail>& email)
    {
        Bstr text;
        EXPECT_EQ(email->get_LastError(text.out()), win::S_OK);
        return text.toUtf8();
    }

    // Downloads `attPath` from the loopback web server through the dialog path.
    ComPtr<IQVEmail> webEmail(const std::string& server, const std::string& metaPath,
                              const std::string& attPath)
    {
        // Sets the properties and nothing more; the request goes out when the caller runs
        // DoEmailWithAttachment. A server name is what makes the send a web one: without it the
        // attachment path is taken as a local file.
        ComPtr<IQVEmail> email = create();
        put(email, &IQVEmail::put_ServerName, server);
        put(email, &IQVEmail::put_HTTP_MetaPath, metaPath);
        put(email, &IQVEmail::put_ServerAttPath, attPath);
        return email;
    }

    std::string host() const { return http.origin().substr(7); }

    qvtest::TempDir temp;  // the TEMP directory
    qvtest::TempDir files; // local attachments
    qvtest::TempDir cache; // the cache directory
    // One server serves the whole test, so its request list grows across the cases of a loop.
    qvtest::HttpFileServer http;

private:
    // Empty when TEMP was not set before the test.
    std::optional<std::string> previousTemp_;
    std::shared_ptr<qvtest::ScriptedModalDialogs> dialogsService_ =
        std::make_shared<qvtest::ScriptedModalDialogs>();
    // Declared after dialogsService_ because it is initialised from it; members are destroyed in
    // reverse order, so the scope ends while the service still exists.
    ui::ScopedService<ui::ModalDialogRunner> dialogsScope_{dialogsService_};
    // A plain pointer into dialogsService_, which owns the object for the fixture's whole life.
    qvtest::ScriptedModalDialogs* dialogs_ = dialogsService_.get();
};

TEST_F(QVEmailTest, MissingLocalFileIsAnErrorAndTheLatestErrorIsKept)
{
    ComPtr<IQVEmail> email = create();
    // A new object starts with no error and an empty text, so the values checked further down come
    // from the sends.
    EXPECT_EQ(errorsFound(email), 0);
    EXPECT_EQ(lastError(email), "");
    put(email, &IQVEmail::put_ServerAttPath, files.file("gone.pdf"));
    // A failed send still returns S_OK; callers learn of it through ErrorsFound and LastError. The
    // other failure tests rely on the same rule.
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    EXPECT_EQ(lastError(email),
              "In non-Web context, attachment file '" + files.file("gone.pdf") + "' doesn't exist");

    // A second failure on the same object replaces the text, and ErrorsFound reads 1 again rather
    // than 2, so it is not a running count.
    put(email, &IQVEmail::put_ServerAttPath, files.file("also gone.pdf"));
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    EXPECT_EQ(lastError(email), "In non-Web context, attachment file '" +
                                    files.file("also gone.pdf") + "' doesn't exist");
    // A null out pointer is refused with E_POINTER instead of being written through.
    EXPECT_EQ(email->get_ErrorsFound(nullptr), win::E_POINTER);
    EXPECT_EQ(email->get_LastError(nullptr), win::E_POINTER);
}

// The path reaches the file system whole, also with characters the code page lacks.
TEST_F(QVEmailTest, LocalAttachmentReachesTheSinkIntactAndIsKept)
{
    for (const std::string name : {"Report 1.pdf", "Счёт 24.pdf"}) {
        SCOPED_TRACE(name);
        qvtest::SmtpSink sink;
        // Each pass has its own sink, so the setting is overwritten with the new address before
        // the send.
        setMail("SMTP Server", sink.url());
        auto shown = std::make_shared<ComposeShown>();
        // Only the recipient is typed. Subject and body stay as the dialog offered them, which is
        // why the mail is expected to carry the default texts.
        compose({.to = QStringLiteral("ann@example.org")}, shown);
        const std::string path = files.write(name, kPdf);
        ComPtr<IQVEmail> email = create();
        put(email, &IQVEmail::put_ServerAttPath, path);
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        EXPECT_EQ(errorsFound(email), 0) << lastError(email);
        EXPECT_EQ(shown->subject, QStringLiteral("Quivra Report"));
        EXPECT_EQ(shown->body, QStringLiteral("The attached report is sent from Quivra"));
        // The dialog lists the file name without its directory.
        EXPECT_EQ(shown->attachments, QStringList{QString::fromStdString(name)});

        const auto received = sink.received();
        ASSERT_EQ(received.size(), 1u);
        const qvtest::ParsedMail mail = qvtest::parseMail(received[0].data);
        EXPECT_EQ(mail.header("Subject"), "Quivra Report");
        ASSERT_EQ(mail.parts.size(), 2u);
        EXPECT_EQ(mail.parts[0].body, "The attached report is sent from Quivra");
        // The MIME encoding of a name outside ASCII is the mail layer's own test.
        if (name == "Report 1.pdf") {
            EXPECT_EQ(mail.parts[1].fileName, name);
        }
        EXPECT_EQ(mail.parts[1].body, kPdf);
        EXPECT_TRUE(files.exists(name)) << "a local attachment is never deleted";
    }
}

TEST_F(QVEmailTest, DownloadedAttachmentReachesTheSinkIntactAndIsDeleted)
{
    qvtest::SmtpSink sink;
    setMail("SMTP Server", sink.url());
    http.serve("/Reports/Mail/r1.pdf", kPdf);
    compose({.to = QStringLiteral("ann@example.org")});
    // The URL path has two sources: what follows "Root" in the meta path gives "/Reports", and the
    // last folder and file of the attachment path give "/Mail/r1.pdf". Together they form the
    // "/Reports/Mail/r1.pdf" served above.
    ComPtr<IQVEmail> email = webEmail(host(), "/LM/W3SVC/1/Root/Reports", "D:\\Out\\Mail\\r1.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 0) << lastError(email);
    // Comparing the whole list also proves that the file was fetched once, with no probing request
    // before it.
    EXPECT_EQ(http.requests(), std::vector<std::string>{"/Reports/Mail/r1.pdf"});
    expectOneMailOfThePdf(sink);
    // The download is gone when the call returns, along with any folder made for it.
    EXPECT_TRUE(filesIn(temp.path()).empty());
}

TEST_F(QVEmailTest, UrlIsBuiltFromServerMetaPathAndAttachmentPath)
{
    // `requested` is the path as it travels in the request, escapes included; it is both
    // registered with the server and compared with what arrived. `localName` is the name the
    // dialog shows, unescaped.
    struct Case {
        std::string server, metaPath, attPath, requested, localName;
    };
    const std::string h = host();
    // The meta path counts from after its first "root", in any letter case: "/x/root/a/root/b"
    // gives "/a/root/b", and "/Reports", which has none, gives nothing. The attachment path counts
    // from its second-last backslash, so "C:\r1.pdf", with just one, becomes "/notset". A forward
    // slash is not counted there but does end the local name: "sub/r2.pdf" is shown as "r2.pdf". A
    // percent sign is escaped itself, so "r%41.pdf" is requested as "r%2541.pdf" and not read as
    // "rA.pdf".
    const Case cases[] = {
        {h, "/LM/W3SVC/1/Root/Reports", "D:\\Out\\Mail\\r1.pdf", "/Reports/Mail/r1.pdf", "r1.pdf"},
        {"http://" + h, "", "D:\\Out\\Mail\\r1.pdf", "/Mail/r1.pdf", "r1.pdf"},
        {"HTTP://" + h, "/LM/W3SVC/1/ROOT", "D:\\Out\\Mail\\r1.pdf", "/Mail/r1.pdf", "r1.pdf"},
        {h, "/x/root/a/root/b", "D:\\Out\\Mail\\r1.pdf", "/a/root/b/Mail/r1.pdf", "r1.pdf"},
        {h, "/Reports", "D:\\Out\\Mail\\r1.pdf", "/Mail/r1.pdf", "r1.pdf"},
        {h, "", "C:\\r1.pdf", "/notset", "r1.pdf"},
        {h, "", "r1.pdf", "/notset", "r1.pdf"},
        {h, "", "D:\\Out\\Mail\\sub/r2.pdf", "/Mail/sub/r2.pdf", "r2.pdf"},
        // The paths are file paths: a name that means something in a URL reaches the web
        // server whole, never cut at a "#" or "?" (another file fetched in its place), read
        // as an escape, or refused for a blank.
        {h, "", "D:\\Out\\Mail\\r#1.pdf", "/Mail/r%231.pdf", "r#1.pdf"},
        {h, "", "D:\\Out\\Mail\\r?1.pdf", "/Mail/r%3F1.pdf", "r?1.pdf"},
        {h, "", "D:\\Out\\Mail\\r%41.pdf", "/Mail/r%2541.pdf", "r%41.pdf"},
        {h, "", "D:\\Out\\My Mail\\r 1.pdf", "/My%20Mail/r%201.pdf", "r 1.pdf"},
        {h, "/LM/W3SVC/1/Root/Quarter #2", "D:\\Out\\Mail\\r1.pdf", "/Quarter%20%232/Mail/r1.pdf",
         "r1.pdf"},
        {h, "", "D:\\Out\\Mail\\r\xc3\xa9.pdf", "/Mail/r%C3%A9.pdf", "r\xc3\xa9.pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server + " " + c.metaPath + " " + c.attPath);
        http.serve(c.requested, kPdf);
        auto shown = std::make_shared<ComposeShown>();
        // The dialog is cancelled, so no SMTP server has to be set up to check the URL and the
        // name shown.
        compose({.send = false}, shown);
        ComPtr<IQVEmail> email = webEmail(c.server, c.metaPath, c.attPath);
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        // Requests of earlier cases are still in the list, so the last one belongs to this case.
        EXPECT_EQ(http.requests().back(), c.requested);
        EXPECT_EQ(shown->attachments, QStringList{QString::fromStdString(c.localName)});
        EXPECT_EQ(errorsFound(email), 0) << "a cancelled dialog is no error: " << lastError(email);
        EXPECT_TRUE(filesIn(temp.path()).empty()) << "deleted after a cancel too";
    }
}

TEST_F(QVEmailTest, HttpsServerIsUsedWithoutHttpInFront)
{
    // The loopback server speaks plain HTTP, so a TLS connection to it must fail. That is enough
    // here, since the error text quotes the URL that was tried: a scheme put in front by mistake
    // would show in it.
    ComPtr<IQVEmail> email = webEmail("https://" + host(), "", "D:\\Out\\Mail\\r1.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    const std::string prefix =
        "Error exception accessing url 'https://" + host() + "/Mail/r1.pdf': ";
    // Only the start is compared, because the rest is the transport layer's own wording.
    EXPECT_EQ(lastError(email).substr(0, prefix.size()), prefix) << lastError(email);
    // The transport's text is held to at most 255 bytes after the prefix.
    EXPECT_LE(lastError(email).size(), prefix.size() + 255);
}

TEST_F(QVEmailTest, DownloadFailuresAreErrorsAndLeaveNoFile)
{
    // The sink is configured although nothing should reach it: without a working mail path, the
    // final check that it is empty would prove nothing.
    qvtest::SmtpSink sink;
    setMail("SMTP Server", sink.url());
    http.serve("/Mail/bad.pdf", "bad request", 400);
    http.serve("/Mail/broken.pdf", "server error", 503);
    http.serve("/Mail/empty.pdf", "");
    // Only a whole 200 answer is the file: a page of an unfollowed redirection or a part of
    // the file is never mailed as the report.
    http.serve("/Mail/moved.pdf", "<html>Found</html>", 302);
    http.serve("/Mail/choices.pdf", "<html>Multiple Choices</html>", 300);
    http.serve("/Mail/part.pdf", "PDF", 206);
    const std::string origin = http.origin();
    struct Case {
        std::string attPath, error;
    };
    // "missing.pdf" is not served at all, which gives the 404. For 300, 302 and 206 the message
    // adds why the answer is not the file, while plain error codes stand alone.
    const Case cases[] = {
        {"D:\\Out\\Mail\\bad.pdf", "Error accessing '" + origin + "/Mail/bad.pdf': code: 400"},
        {"D:\\Out\\Mail\\broken.pdf",
         "Error accessing '" + origin + "/Mail/broken.pdf': code: 503"},
        {"D:\\Out\\Mail\\missing.pdf",
         "Error accessing '" + origin + "/Mail/missing.pdf': code: 404"},
        {"D:\\Out\\Mail\\moved.pdf", "Error accessing '" + origin +
                                         "/Mail/moved.pdf': code: 302: the server sent a "
                                         "redirection, not the file"},
        {"D:\\Out\\Mail\\choices.pdf", "Error accessing '" + origin +
                                           "/Mail/choices.pdf': code: 300: the server sent a "
                                           "redirection, not the file"},
        {"D:\\Out\\Mail\\part.pdf", "Error accessing '" + origin +
                                        "/Mail/part.pdf': code: 206: the server sent only a "
                                        "part of the file"},
        // An empty download leaves nothing to attach.
        {"D:\\Out\\Mail\\empty.pdf",
         "Error accessing '" + origin + "/Mail/empty.pdf': nothing was received"},
    };
    for (const Case& c : cases) {
        // A new object for each case, so an error left by the previous one cannot satisfy the
        // checks.
        ComPtr<IQVEmail> email = webEmail(origin, "", c.attPath);
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        EXPECT_EQ(errorsFound(email), 1) << c.attPath;
        EXPECT_EQ(lastError(email), c.error);
        EXPECT_TRUE(filesIn(temp.path()).empty()) << c.attPath;
    }
    EXPECT_TRUE(sink.received().empty());
}

// The download's limits are machine settings: a file above "Download Limit" (kilobytes)
// is not mailed and leaves nothing in the temp directory; without the setting it goes.
TEST_F(QVEmailTest, AnAttachmentAboveTheDownloadLimitIsNotMailed)
{
    qvtest::SmtpSink sink;
    setMail("SMTP Server", sink.url());
    // 5000 bytes are over a limit of 4 KB, which is 4096 bytes, yet small enough to pass once the
    // setting is gone.
    http.serve("/Mail/big.pdf", std::string(5000, 'x'));
    const std::string url = http.origin() + "/Mail/big.pdf";
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, mail::kMailSettingsKey), win::ERROR_SUCCESS);
        // The block closes the key before the component reads the setting.
        ASSERT_EQ(key.setDword("Download Limit", 4), win::ERROR_SUCCESS);
    }
    ComPtr<IQVEmail> email = webEmail(http.origin(), "", "D:\\Out\\Mail\\big.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    EXPECT_EQ(lastError(email), "Error accessing '" + url + "': the file is larger than 4 KB");
    EXPECT_TRUE(filesIn(temp.path()).empty());
    EXPECT_TRUE(sink.received().empty());

    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, mail::kMailSettingsKey), win::ERROR_SUCCESS);
        // The value is deleted rather than raised, so the second send runs with the built-in
        // behaviour.
        ASSERT_EQ(key.deleteValue("Download Limit"), win::ERROR_SUCCESS);
    }
    // Scripted only now: the first send must end before a dialog opens.
    compose({.to = QStringLiteral("ops@example.com")});
    email = webEmail(http.origin(), "", "D:\\Out\\Mail\\big.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 0) << lastError(email);
    EXPECT_EQ(sink.received().size(), 1u);
}

// A web server that sends the attachment a byte now and then never stalls, yet the download
// ends at "Download Timeout" (seconds): the user is told the limit, nothing is mailed or left
// behind; once the server sends the file at once, it is mailed.
TEST_F(QVEmailTest, ADownloadLongerThanItsTimeLimitIsNotMailed)
{
    qvtest::SmtpSink sink;
    setMail("SMTP Server", sink.url());
    {
        win::RegKey key;
        ASSERT_EQ(key.create(win::HKEY_LOCAL_MACHINE, mail::kMailSettingsKey), win::ERROR_SUCCESS);
        // The shortest whole-second limit keeps the test quick; it also makes the message use the
        // singular "1 second".
        ASSERT_EQ(key.setDword("Download Timeout", 1), win::ERROR_SUCCESS);
    }
    // The bytes keep coming, so a timeout that only watches for silence would not fire. The limit
    // has to cover the whole transfer.
    http.trickle("/Mail/r1.pdf", std::string(600, 'x'));
    ComPtr<IQVEmail> email = webEmail(http.origin(), "", "D:\\Out\\Mail\\r1.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    EXPECT_EQ(lastError(email), "Error exception accessing url '" + http.origin() +
                                    "/Mail/r1.pdf': the download took longer than 1 second");
    EXPECT_TRUE(filesIn(temp.path()).empty());
    EXPECT_TRUE(sink.received().empty());

    // Replaces the slow answer under the same path. The one-second limit stays in force, so the
    // second send also shows that it does not hinder a prompt download.
    http.serve("/Mail/r1.pdf", kPdf);
    compose({.to = QStringLiteral("ops@example.com")});
    email = webEmail(http.origin(), "", "D:\\Out\\Mail\\r1.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 0) << lastError(email);
    expectOneMailOfThePdf(sink);
}

// A file the user keeps in the temporary directory under the attachment's name is
// neither mailed in place of an empty download, nor overwritten or deleted by a download.
TEST_F(QVEmailTest, AFileOfTheSameNameInTheTempDirectoryIsNeverMailedOrTouched)
{
    qvtest::SmtpSink sink;
    setMail("SMTP Server", sink.url());
    http.serve("/Mail/r1.pdf", kPdf);
    http.serve("/Mail/empty.pdf", "");
    // Both names match attachments requested below, so a download written straight into TEMP would
    // collide with them.
    temp.write("r1.pdf", "kept by the user");
    temp.write("empty.pdf", "an earlier attachment");

    // The empty download comes first: if the component looked for "empty.pdf" in TEMP instead of
    // at what it received, it would find the user's file and mail it.
    ComPtr<IQVEmail> empty = webEmail(host(), "", "D:\\Out\\Mail\\empty.pdf");
    EXPECT_EQ(empty->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(empty), 1);
    EXPECT_EQ(lastError(empty),
              "Error accessing '" + http.origin() + "/Mail/empty.pdf': nothing was received");
    EXPECT_TRUE(sink.received().empty()) << "nothing is mailed";

    // The download goes into a folder of the send's own that only its user may enter.
    std::string folder;
    int folderMode = 0;
    // The folder exists only during the send, so it has to be examined while the dialog is open.
    // The user's two entries are plain files, so the directory found is the one made for the
    // download.
    composeAfter(
        [&] {
            for (const auto& entry : std::filesystem::directory_iterator(temp.path()))
                if (entry.is_directory()) {
                    folder = entry.path().string();
                    folderMode = static_cast<int>(entry.status().permissions());
                }
        },
        {.to = QStringLiteral("ann@example.org")});
    ComPtr<IQVEmail> email = webEmail(host(), "", "D:\\Out\\Mail\\r1.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 0) << lastError(email);
    EXPECT_FALSE(folder.empty()) << "the download had a folder of its own";
    // Exactly the owner's read, write and enter bits; a bit for group or others fails the
    // comparison.
    EXPECT_EQ(folderMode, 0700);
    expectOneMailOfThePdf(sink);

    EXPECT_EQ(filesIn(temp.path()), (std::vector<std::string>{"empty.pdf", "r1.pdf"}))
        << "the send's folder went with its download";
    EXPECT_EQ(temp.read("r1.pdf"), "kept by the user");
    EXPECT_EQ(temp.read("empty.pdf"), "an earlier attachment");
}

TEST_F(QVEmailTest, OnlyWebServersAreAskedAndNamesStayInTheTempDirectory)
{
    // The file really exists where the file URL points, so a component that opened such URLs would
    // succeed and mail it. The refusal is therefore down to the scheme, not to a missing file.
    files.write("Mail/secret.pdf", "local secret");
    ComPtr<IQVEmail> local = webEmail("file://" + files.path(), "", "D:\\Mail\\secret.pdf");
    EXPECT_EQ(local->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(local), 1);
    EXPECT_EQ(lastError(local), "OpenURL failed for 'file://" + files.path() + "/Mail/secret.pdf'");

    // The local names left after the last separator are "..", nothing, and "..". None names a file
    // inside the download folder, and the third shows that a forward slash counts as a separator
    // too.
    for (const std::string attPath : {"D:\\Out\\..", "D:\\Out\\Mail\\", "D:\\Out\\Mail\\x/.."}) {
        ComPtr<IQVEmail> email = webEmail(host(), "", attPath);
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        EXPECT_EQ(errorsFound(email), 1) << attPath;
        EXPECT_NE(lastError(email).find("cannot be used for a local file"), std::string::npos)
            << lastError(email);
    }
    // The names are refused before the web server is asked, so not even a request is recorded.
    EXPECT_TRUE(http.requests().empty());
    EXPECT_TRUE(filesIn(temp.path()).empty());
}

TEST_F(QVEmailTest, RefusedSmtpLoginIsAnError)
{
    qvtest::SmtpSink sink("ann", "s3cret");
    setMail("SMTP Server", sink.url());
    setMail("SMTP User", "ann");
    // The user name comes from the machine settings and the password from the dialog.
    compose({.to = QStringLiteral("bob@example.org"), .password = QStringLiteral("wrong")});
    ComPtr<IQVEmail> email = create();
    put(email, &IQVEmail::put_ServerAttPath, files.write("r1.pdf", kPdf));
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    // rfind with position 0 tests for a prefix; what follows it is not fixed by this test.
    EXPECT_EQ(lastError(email).rfind("The mail server refused the login", 0), 0u)
        << lastError(email);
    // The password typed in the dialog must not be repeated in a message that the program may
    // display or store.
    EXPECT_EQ(lastError(email).find("wrong"), std::string::npos);
    EXPECT_TRUE(sink.received().empty());
}

TEST_F(QVEmailTest, DesktopClientGetsTheComposerWhenItIsTheDefault)
{
    setDefaultClient("Microsoft Outlook");
    setMail("Composer", qvtest::recordingStubPath());
    const std::string path = files.write("r1.pdf", kPdf);
    {
        // The block ends this stub before the next one is set up under the same path with a
        // different outcome.
        qvtest::StubScript stub(files.file("composer"));
        ComPtr<IQVEmail> email = create();
        put(email, &IQVEmail::put_ServerAttPath, path);
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        EXPECT_EQ(errorsFound(email), 0) << lastError(email);
        // Fatal, because the record is dereferenced below.
        ASSERT_TRUE(stub.record());
        // The composer reads a copy of its own: the caller's file may go at once.
        const std::string copy = composerCopy("r1.pdf");
        // The whole argument list is compared, so order counts as well: options first, with the
        // copy's path last. The path must be that of the copy, not of the caller's file.
        EXPECT_EQ(stub.record()->arguments,
                  (std::vector<std::string>{"--utf8", "--subject", "Quivra Report", "--body",
                                            "The attached report is sent from Quivra", "--attach",
                                            copy}));
        EXPECT_TRUE(files.exists("r1.pdf")) << "a local attachment is the caller's";
        // The copy is still there after the send has returned, so a mail program that reads it
        // late can find it.
        EXPECT_TRUE(std::filesystem::exists(copy));
    }
    // This stub exits with code 4 and prints a text; both must appear in the error.
    qvtest::StubScript failing(files.file("composer"), 4, "no mail program");
    ComPtr<IQVEmail> email = create();
    put(email, &IQVEmail::put_ServerAttPath, path);
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    EXPECT_EQ(lastError(email), "The mail program '" + qvtest::recordingStubPath() +
                                    "' ended with code 4. no mail program");
}

TEST_F(QVEmailTest, ADownloadedAttachmentIsDeletedWhileTheComposerKeepsItsCopy)
{
    setDefaultClient("Microsoft Outlook");
    setMail("Composer", qvtest::recordingStubPath());
    http.serve("/Reports/Mail/r1.pdf", kPdf);
    qvtest::StubScript stub(files.file("composer"));
    ComPtr<IQVEmail> email = webEmail(host(), "/LM/W3SVC/1/Root/Reports", "D:\\Out\\Mail\\r1.pdf");
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_EQ(errorsFound(email), 0) << lastError(email);
    // Two lifetimes are separated here: the download in TEMP ends with the send, while the copy
    // under the cache directory stays.
    EXPECT_TRUE(filesIn(temp.path()).empty()) << "the download is deleted after the send";
    const std::string copy = composerCopy("r1.pdf");
    ASSERT_TRUE(stub.record());
    EXPECT_EQ(stub.record()->arguments.back(), copy);
    // Opened in binary mode and compared byte for byte, so a copy that is cut short or altered is
    // noticed.
    std::ifstream in(copy, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kPdf);
}

// Splits a trace into lines and strips the time stamp from each, since the time differs from run
// to run. A line without a valid stamp fails the test and is returned as an empty text, so later
// lines keep their positions. An empty trace gives an empty list.
std::vector<std::string> traceTexts(const std::string& content)
{
    static const QRegularExpression line(
        QStringLiteral("^\\d\\d-\\d\\d-\\d{4} \\d\\d\\.\\d\\d\\.\\d\\d: (.*)$"));
    std::vector<std::string> texts;
    std::size_t start = 0;
    // Each step resumes two characters past the line end just found, skipping the CR LF itself.
    for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        const QRegularExpressionMatch m =
            line.match(QString::fromStdString(content.substr(start, end - start)));
        EXPECT_TRUE(m.hasMatch()) << content.substr(start, end - start);
        texts.push_back(m.captured(1).toStdString());
    }
    // `start` stands behind the last CR LF; anything left after it is a line that was not
    // finished.
    EXPECT_EQ(start, content.size()) << "every line ends in CR LF";
    return texts;
}

TEST_F(QVEmailTest, TraceLevelOneWritesEveryStepOfADownloadAndSend)
{
    qvtest::SmtpSink sink;
    setMail("SMTP Server", sink.url());
    http.serve("/Reports/Mail/r1.pdf", kPdf);
    compose({.to = QStringLiteral("ann@example.org")});
    // An existing trace must be extended, not replaced, so the file gets a first line before
    // tracing starts.
    temp.write("postrixtrace.txt", "kept\r\n");
    {
        ComPtr<IQVEmail> email = create();
        // Tracing is switched on before the properties are set, because the setters write lines
        // too. webEmail is not used here for that reason: it sets them before a test can switch
        // tracing on.
        EXPECT_EQ(email->put_Trace(1), win::S_OK);
        put(email, &IQVEmail::put_ServerAttPath, "D:\\Out\\Mail\\r1.pdf");
        put(email, &IQVEmail::put_ServerName, host());
        put(email, &IQVEmail::put_HTTP_MetaPath, "/LM/W3SVC/1/Root/Reports");
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        EXPECT_EQ(errorsFound(email), 0) << lastError(email);
    }
    const std::string content = temp.read("postrixtrace.txt");
    ASSERT_EQ(content.rfind("kept\r\n", 0), 0u) << "appended to what was there";
    // The six characters skipped are "kept" and its CR LF, which carry no time stamp. The steps
    // are compared in order, so moving a trace call or changing its wording breaks this list.
    EXPECT_EQ(traceTexts(content.substr(6)),
              (std::vector<std::string>{
                  "ServerAttPath: setting value D:\\Out\\Mail\\r1.pdf",
                  "ServerName: setting value " + host(),
                  "MetaPath: setting value /LM/W3SVC/1/Root/Reports",
                  "Starting DoEmailWithAttachment()",
                  "RetrieveAttachment: Working with '" + http.origin() + "/Reports/Mail/r1.pdf'",
                  "RetrieveAttachment: Starting to retrieve file",
                  "RetrieveAttachment: Finished retrieving file",
                  "UseMAPIClient: Loading MAPI32 dll",
                  "UseMAPIClient: Getting MAPISendMail routine",
                  "UseMAPIClient:  Finished with MAPI",
                  "Deleting local temp file",
                  std::string(39, '-'),
              }));
}

TEST_F(QVEmailTest, TraceSwitchedOffStopsWritingAndLocalSendTracesItsOwnLine)
{
    setDefaultClient("Microsoft Outlook");
    setMail("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(files.file("composer"));
    const std::string path = files.write("r1.pdf", kPdf);
    {
        ComPtr<IQVEmail> email = create();
        EXPECT_EQ(email->put_Trace(1), win::S_OK);
        put(email, &IQVEmail::put_ServerAttPath, path);
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        // The second send must add nothing, and neither must the switching off: the expected list
        // holds a single "Starting" line. The attachment path is still set from before, so the
        // second send needs no setter.
        EXPECT_EQ(email->put_Trace(0), win::S_OK);
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    }
    EXPECT_EQ(traceTexts(temp.read("postrixtrace.txt")),
              (std::vector<std::string>{
                  "ServerAttPath: setting value " + path,
                  "Starting DoEmailWithAttachment()",
                  "No server specified; assuming non-Web context",
                  "UseOutlookClient: Creating Outlook Application Object",
                  "UseOutlookClient: Return from showing Outlook Client window",
              }));
}

TEST_F(QVEmailTest, TraceLevelTwoForcesTheDialogWithoutATraceFile)
{
    setDefaultClient("Microsoft Outlook");
    setMail("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(files.file("composer"));
    // The dialog is scripted because level 2 leads to it even though the default client would
    // otherwise get the composer. Cancelling it avoids the need for an SMTP server.
    compose({.send = false});
    {
        ComPtr<IQVEmail> email = create();
        EXPECT_EQ(email->put_Trace(2), win::S_OK);
        put(email, &IQVEmail::put_ServerAttPath, files.write("r1.pdf", kPdf));
        EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
        EXPECT_EQ(errorsFound(email), 0);
    }
    // The composer is configured and would have left a record, so its absence shows that the
    // forced dialog took the composer's place.
    EXPECT_FALSE(stub.record()) << "the composer is not started";
    EXPECT_TRUE(filesIn(temp.path()).empty()) << "no trace file";
}

TEST_F(QVEmailTest, TraceFileThatCannotBeOpenedLeavesTheDialogUnforced)
{
    // A directory that is not there makes opening the trace file fail. TEMP must be changed before
    // put_Trace, which tries the open at once; the fixture's destructor restores it.
    const std::string missingDir = temp.file("no-such-dir");
    ::setenv("TEMP", missingDir.c_str(), 1);
    setDefaultClient("Microsoft Outlook");
    setMail("Composer", qvtest::recordingStubPath());
    qvtest::StubScript stub(files.file("composer"));
    ComPtr<IQVEmail> email = create();
    // Switching on reports success even though the file could not be opened; the failure shows in
    // ErrorsFound and LastError. It also cancels the forcing of the dialog, as the composer's
    // record below proves.
    EXPECT_EQ(email->put_Trace(3), win::S_OK);
    EXPECT_EQ(errorsFound(email), 1);
    EXPECT_EQ(lastError(email), "unable to open '" + missingDir + "/postrixtrace.txt");
    put(email, &IQVEmail::put_ServerAttPath, files.write("r1.pdf", kPdf));
    EXPECT_EQ(email->DoEmailWithAttachment(), win::S_OK);
    EXPECT_TRUE(stub.record()) << "the composer path, since the dialog was not forced";
}

// The trace file's name planted in a shared temp directory as a link, or as a second name
// of another file, is not written through: the trace is refused as a file that cannot be
// opened, and the other file stays as it was.
TEST_F(QVEmailTest, ATraceFileNamePlantedAsALinkIsNotFollowed)
{
    const std::string path = temp.file("postrixtrace.txt");
    // Kept outside TEMP, with contents that an appended trace line would change.
    const std::string victim = files.write("victim.txt", "keep me\n");
    // symlink and link take the same arguments, target first and new name second, so one function
    // pointer serves both cases.
    const struct {
        const char* what;
        int (*plant)(const char* target, const char* name);
    } cases[] = {{"symbolic link", &::symlink}, {"hard link", &::link}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the name planted in the previous round, not the file it leads to. On the first
        // round there is nothing to remove, which is not an error.
        std::filesystem::remove(path);
        ASSERT_EQ(c.plant(victim.c_str(), path.c_str()), 0);
        {
            ComPtr<IQVEmail> email = create();
            EXPECT_EQ(email->put_Trace(1), win::S_OK);
            EXPECT_EQ(errorsFound(email), 1);
            EXPECT_EQ(lastError(email), "unable to open '" + path);
            // A setter writes a trace line while tracing is on, so this would reach the other file
            // if the refused file were still in use. The object is released before that file is
            // read, so nothing can be written afterwards.
            put(email, &IQVEmail::put_ServerAttPath, "nothing");
        }
        EXPECT_EQ(files.read("victim.txt"), "keep me\n");
    }
    // A trace file of the user's own is appended to as before.
    std::filesystem::remove(path);
    {
        // With the planted name gone, tracing works again, which shows that the refusals came from
        // the links and not from the directory.
        ComPtr<IQVEmail> email = create();
        EXPECT_EQ(email->put_Trace(1), win::S_OK);
        EXPECT_EQ(errorsFound(email), 0) << lastError(email);
        put(email, &IQVEmail::put_ServerAttPath, "x");
    }
    EXPECT_NE(temp.read("postrixtrace.txt").find("ServerAttPath: setting value x"),
              std::string::npos);
}

// The trace file's name planted as a pipe holds no switch-on: opening a pipe for writing
// waits for a reader, and a reader may be another user's. It is refused as a file that
// cannot be opened, at once, whether or not something reads the pipe.
TEST_F(QVEmailTest, ATraceFileNamePlantedAsAPipeIsRefusedWithoutWaiting)
{
    const std::string path = temp.file("postrixtrace.txt");
    // The two cases fail differently: with no reader, a blocking open for writing would hang; with
    // one, it would succeed and send the trace to that reader.
    for (const bool read : {false, true}) {
        SCOPED_TRACE(read ? "a reader waits on the pipe" : "nothing reads the pipe");
        std::filesystem::remove(path);
        ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
        // O_NONBLOCK lets the reading end open at once although nobody writes yet; a plain open
        // would block the test itself.
        const int reader = read ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        ASSERT_EQ(reader >= 0, read);
        ComPtr<IQVEmail> email = create();
        // Run on a second thread so that the wait can be timed. `email` is captured by reference
        // and not used here again until get() has returned.
        auto switchedOn = std::async(std::launch::async, [&] { return email->put_Trace(1); });
        // Bounded: a switch-on still waiting for a reader is given one, so that the test
        // ends, and fails.
        const bool returned =
            switchedOn.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        // Opening the reading end frees a writer stuck in open, so that get() cannot block for
        // ever. The descriptor stays open until the checks are done.
        const int released = returned ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
        EXPECT_EQ(switchedOn.get(), win::S_OK);
        EXPECT_TRUE(returned) << "the switch-on waited for a reader of the pipe";
        EXPECT_EQ(errorsFound(email), 1);
        EXPECT_EQ(lastError(email), "unable to open '" + path);
        put(email, &IQVEmail::put_ServerAttPath, "nothing");
        if (reader >= 0) {
            char byte = 0;
            // Zero means that no writer has the pipe open, and -1 that no data is waiting; a
            // result of 1 would be a byte of the trace. The leading colons are needed because the
            // loop variable `read` hides the function.
            EXPECT_LE(::read(reader, &byte, 1), 0) << "the trace went to the pipe's reader";
            ::close(reader);
        }
        if (released >= 0) ::close(released);
    }
}

// Covers what script-like callers depend on: the registry entries that lead from name to class,
// and calls through IDispatch instead of the typed interface.
TEST_F(QVEmailTest, RegisteredAndDrivenLateBound)
{
    const std::string clsid = com::guidToString(CLSID_QVEmail);
    EXPECT_EQ(qvtest::classesValue("Postrix.QVEmail.1"), "QVEmail Class");
    EXPECT_EQ(qvtest::classesValue("Postrix.QVEmail\\CLSID"), clsid);
    EXPECT_EQ(qvtest::classesValue("Postrix.QVEmail\\CurVer"), "Postrix.QVEmail.1");
    EXPECT_EQ(qvtest::classesValue("CLSID\\" + clsid + "\\TypeLib"),
              com::guidToString(LIBID_POSTRIXLib));

    ComPtr<IQVEmail> email = create();
    com::DispatchDriver driver(email.get());
    com::DISPID id = 0;
    // The name is given in lower case on purpose, as names are looked up without regard to case.
    // The number 2 is part of the contract with callers that stored the id, so it must not change.
    EXPECT_EQ(driver.idOf(u"doemailwithattachment", &id), win::S_OK);
    EXPECT_EQ(id, 2);
    // Repeats the missing-file case through the dispatch calls: property put, method call and
    // property reads must give the same error as the typed interface.
    EXPECT_TRUE(driver.put(com::dispidOf<IQVEmail>("ServerAttPath"), u"/no/such/file.pdf").ok());
    EXPECT_TRUE(driver.call(com::dispidOf<IQVEmail>("DoEmailWithAttachment")).ok());
    EXPECT_EQ(driver.get<std::int32_t>(com::dispidOf<IQVEmail>("ErrorsFound")).value, 1);
    EXPECT_EQ(driver.get<Bstr>(com::dispidOf<IQVEmail>("LastError")).value.toUtf8(),
              "In non-Web context, attachment file '/no/such/file.pdf' doesn't exist");
}

} // namespace
} // namespace postrix
