// What a record's declared field said when its read failed ends the box that reports the failure,
// in each dialog and store that reads a record by its fields: refused and dropped alike.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/FakeReportVersion.h"
#include "desk/profiles/frmImportProfile.h"
#include "desk/profiles/tests/ProfileHandles.h"
#include "desk/server/ProfileImportCalls.h"
#include "desk/server/RecordStore.h"
#include "desk/server/RecordStoreReportProfile.h"
#include "desk/server/ReportDefinitionStore.h"
#include "desk/server/ReportProfileValues.h"
#include "desk/server/clsServer.h"
#include "qvlink/automation/ErrorCode.h"

#include <QCheckBox>
#include <QPushButton>

#include <gtest/gtest.h>

#include <string>

namespace desk::test {
namespace {

using qvlink::ErrorCode;

// A failure as the library raises it: its code and its words.
struct ReadFailure {
    const char* kind;
    ErrorCode code;
    const char16_t* text;
};
const ReadFailure kReadFailures[] = {
    {"refused", ErrorCode::Refused, u"The server refused the request"},
    {"dropped", ErrorCode::NotAnswered, u"The server did not answer"},
};

const QString kBreak = QStringLiteral("\r\n\r\n");

class FieldReadBoxesTest : public DeskTest {
public:
    FieldReadBoxesTest()
    {
        server_->setName(QStringLiteral("ALPHA"));
        server_->setServerConnection(fakeLogon(QStringLiteral("ADA"), 1));
        script_->profiles = {{"PAYROLL", "Payroll"}};
        script_->importRecords[QStringLiteral("PAYIMP")] = {"PAYIMP", "PAY*.TXT", "PAYROLL", "1",
                                                            "2",      "n",        133};
        script_->importProfiles = {QStringLiteral("PAYIMP")};
        mine_->texts["Description"] = u"Invoices";
    }
    // The reads the script makes fail from now on fail so.
    void failReads(const ReadFailure& failure)
    {
        script_->unreadableFailureCode = static_cast<std::uint32_t>(failure.code);
        script_->unreadableFailureText = failure.text;
        mine_->failureCode = script_->unreadableFailureCode;
        mine_->failureText = failure.text;
    }
    [[nodiscard]] QString lastBox() const
    {
        return boxes_->boxes().empty() ? QString() : boxes_->boxes().back().text;
    }

    // The import profile dialog opening on a profile whose file name cannot be read.
    QString importLoaded()
    {
        script_->unreadableImportProperty = QStringLiteral("FileName");
        frmImportProfile dialog;
        dialog.logic().setServer(server_);
        dialog.logic().setImportProfile(QStringLiteral("PAYIMP"));
        boxes_->answer(ui::vbOK);
        EXPECT_FALSE(dialog.Load());
        return lastBox();
    }
    // Its OK, the profile's file name unreadable once the edits are in it.
    QString importSaved()
    {
        frmImportProfile dialog;
        dialog.logic().setServer(server_);
        dialog.logic().setImportProfile(QStringLiteral("PAYIMP"));
        EXPECT_TRUE(dialog.Load());
        dialog.chkAutoImport().click();
        script_->unreadableImportProperty = QStringLiteral("FileName");
        boxes_->answer(ui::vbOK);
        EXPECT_TRUE(dialog.btnOK().isEnabled());
        dialog.btnOK().click();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
        return lastBox();
    }
    // Its store, the server's profile unreadable when read again.
    QString importReread()
    {
        auto fetched = fetchImportProfile(server_.get(), QStringLiteral("PAYIMP"));
        EXPECT_TRUE(fetched.answered());
        const ImportProfileHandle profile = fetched.value();
        FieldsRead loaded = importProfileValues(profile);
        EXPECT_TRUE(loaded.values);
        script_->unreadableImportProperty = QStringLiteral("FileName");
        const ImportProfileStore stored = storeImportProfile(
            *server_, QStringLiteral("PAYIMP"), loaded.values, profile,
            loaded.values.value_or(StoredValues{}), [](const ui::MessageBoxRequest&) { return 0; },
            QStringLiteral("Error saving import profile definition."));
        EXPECT_FALSE(stored.stored);
        return stored.box ? stored.box->text : QString();
    }
    // What the report window's profile said when it could not be read, which its box ends
    // with after its own line.
    QString reportUnread()
    {
        mine_->unreadable = "Description";
        std::optional<ServerFailure> failed;
        EXPECT_FALSE(definedProfileValues(profileHandle(mine_.get()), &failed));
        const QString failure = failed ? failed->said() : QString();
        // The box puts its paragraph break before them.
        return failure.isEmpty() ? failure : QStringLiteral("\r\n\r\n") + failure;
    }
    // A report profile's store, the server's profile unreadable when read again.
    QString reportReread()
    {
        const std::optional<StoredValues> loaded = reportProfileValues(*mine_).values;
        EXPECT_TRUE(loaded);
        script_->unreadableProfileProperty = "Description";
        const com::ComPtr<qvlink::IClient> client = fakeClient();
        ReportProfileStore context{client.get(), mine_, nullptr, nullptr};
        const StoreAnswer answer =
            RecordStore<ReportProfileTraits>::opened(QStringLiteral("INVOICE"), loaded)
                .store(context, loaded.value_or(StoredValues{}),
                       [](const ui::MessageBoxRequest&) { return 0; });
        EXPECT_NE(answer.outcome, StoreOutcome::Stored);
        return answer.box ? answer.box->text : QString();
    }

    std::shared_ptr<clsServer> server_ = std::make_shared<clsServer>();
    com::ComPtr<FakeProfile> mine_ = com::makeObject<FakeProfile>(u"INVOICE");
};

TEST_F(FieldReadBoxesTest, EachBoxEndsWithWhatTheLibrarySaid)
{
    const QString importAgain = QStringLiteral(
        "The import profile PAYIMP could not be read again from the server, so it cannot be "
        "told whether another user has changed it since this dialog opened. Nothing was "
        "stored.");
    const QString reportAgain = QStringLiteral(
        "The report profile INVOICE could not be read again from the server, so it cannot be "
        "told whether another user has changed it since this dialog opened. Nothing was "
        "stored.");
    const struct {
        const char* box;
        QString (FieldReadBoxesTest::*shown)();
        // The box's words before and after what the library said.
        QString before;
        QString after;
    } boxes[] = {
        {"import profile opened", &FieldReadBoxesTest::importLoaded,
         QStringLiteral("Error loading import profile definition.") + kBreak, QString()},
        {"import profile saved", &FieldReadBoxesTest::importSaved,
         QStringLiteral("Error saving import profile definition.") + kBreak, QString()},
        {"import profile read again", &FieldReadBoxesTest::importReread, QString(),
         kBreak + importAgain},
        {"report profile unread", &FieldReadBoxesTest::reportUnread, kBreak, QString()},
        {"report profile read again", &FieldReadBoxesTest::reportReread,
         QStringLiteral("Unable to read the report profile INVOICE from the server.") + kBreak,
         kBreak + reportAgain},
    };
    for (const ReadFailure& failure : kReadFailures)
        for (const auto& box : boxes) {
            SCOPED_TRACE(std::string(box.box) + ", " + failure.kind);
            script_->unreadableImportProperty.clear();
            script_->unreadableProfileProperty.clear();
            mine_->unreadable.clear();
            failReads(failure);
            EXPECT_EQ((this->*box.shown)(),
                      box.before + QString::fromStdU16String(failure.text) + box.after);
        }
}

} // namespace
} // namespace desk::test
