// Every place that saves several settings values that belong together (a window's place and
// size, the choices of one dialog, what a logon keeps) saves them as one change of the
// settings file: a write refused leaves all of them as they were, the next one stores all of
// them, and two programs saving at once leave one program's values, never a mix. The places
// are found in the sources: a function that saves more than one value with single saves
// (directly, or through a helper that saves the key it is given), or a source that saves
// values together without a row here, fails the scan.
#include "desk/common/tests/DeskTest.h"
#include "desk/common/tests/NamedRows.h"
#include "desk/export/frmExportLogic.h"
#include "desk/mainwin/MainWindowSettings.h"
#include "desk/mainwin/ServerCommands.h"
#include "desk/reportwin/PrintDlg.h"
#include "desk/reportwin/ViewerSettings.h"
#include "desk/reportwin/frmAnnotationLogic.h"
#include "platform/ui/Settings.h"
#include "platform/win/Registry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace desk::test::together {
namespace {

const QString kSettings = QStringLiteral("Settings");

struct TogetherRow {
    // The source that saves the values.
    const char* source;
    QString section;
    QStringList keys;
    // Saves the values of one of three sets (0, 1, 2), which differ from each other.
    std::function<void(int set)> save;
};

const std::map<std::string, TogetherRow>& rows()
{
    static const std::map<std::string, TogetherRow> table{
        {"MainFrame",
         {"desk/mainwin/MainWindowSettings.cpp",
          kSettings,
          {QStringLiteral("MainLeft"), QStringLiteral("MainTop"), QStringLiteral("MainWidth"),
           QStringLiteral("MainHeight"), QStringLiteral("TreeWidth")},
          [](int set) {
              saveMainFrame(QPoint(100 + 40 * set, 50 + 40 * set),
                            QSize(500 + 60 * set, 400 + 60 * set), 150 + 30 * set);
          }}},
        {"Logon",
         {"desk/mainwin/ServerCommands.cpp",
          QStringLiteral("SERVER1"),
          {QStringLiteral("Userid"), QStringLiteral("ShowLogon")},
          [](int set) {
              saveLogonSettings(QStringLiteral("SERVER1"), QStringLiteral("USER%1").arg(set), set);
          }}},
        {"ExportChoices",
         {"desk/export/frmExportLogic.cpp",
          QStringLiteral("SERVER1\\Reports\\PAYROLL"),
          {QStringLiteral("ExportDirectory"), QStringLiteral("ExportExtension"),
           QStringLiteral("ExportMethod"), QStringLiteral("ExportOpenWith")},
          [](int set) {
              ExportChoices choices;
              choices.file = QStringLiteral("/exports/run%1/pages.ex%1").arg(set);
              choices.automatic = set != 1;
              choices.after = set == 0   ? ExportChoices::After::DoNotOpen
                              : set == 1 ? ExportChoices::After::Default
                                         : ExportChoices::After::OpenWith;
              choices.application = QStringLiteral("viewer");
              saveExportChoices(QStringLiteral("SERVER1\\Reports\\PAYROLL"), choices);
          }}},
        {"NoteWindow",
         {"desk/reportwin/frmAnnotationLogic.cpp",
          kSettings,
          {QStringLiteral("AnnotationTop"), QStringLiteral("AnnotationLeft"),
           QStringLiteral("AnnotationWidth"), QStringLiteral("AnnotationHeight"),
           QStringLiteral("AnnotationFontName"), QStringLiteral("AnnotationFontSize"),
           QStringLiteral("AnnotationFontBold"), QStringLiteral("AnnotationFontItalic"),
           QStringLiteral("AnnotationBackColor"), QStringLiteral("AnnotationTextColor")},
          [](int set) {
              NoteWindowSettings note;
              note.top = 100 + set;
              note.left = 200 + set;
              note.width = 3000 + set;
              note.height = 2000 + set;
              note.fontName = QStringLiteral("Font%1").arg(set);
              note.fontSize = 8 + set;
              note.fontBold = set != 1;
              note.fontItalic = set == 1;
              note.backColor = 0x1000 + set;
              note.textColor = 0x2000 + set;
              note.save();
          }}},
        {"ViewerFont",
         {"desk/reportwin/ViewerSettings.cpp",
          kSettings,
          {QStringLiteral("ViewFont"), QStringLiteral("ViewFontSize")},
          [](int set) { saveViewerFont(QStringLiteral("Font%1").arg(set), 9 + set); }}},
        {"ViewerPlacement",
         {"desk/reportwin/ViewerSettings.cpp",
          kSettings,
          {QStringLiteral("ViewerWindowState"), QStringLiteral("ViewerWidth"),
           QStringLiteral("ViewerHeight")},
          [](int set) { saveViewerPlacement(kStateNormal, 6000 + set, 5000 + set); }}},
        {"PrintVersionChoices",
         {"desk/reportwin/ViewerSettings.cpp",
          kSettings,
          {QStringLiteral("PrinterFitToPage"), QStringLiteral("PrinterSkipLastPage")},
          [](int set) { savePrintVersionChoices(set == 1, set == 2); }}},
        {"PrinterPage",
         {"desk/reportwin/PrintDlg.cpp",
          kSettings,
          {QStringLiteral("PrinterCopies"), QStringLiteral("PrinterDuplex"),
           QStringLiteral("PrinterOrientation"), QStringLiteral("PrinterPaperSize")},
          [](int set) {
              PrinterPageSettings page;
              page.copies = static_cast<std::int16_t>(1 + set);
              page.duplex = static_cast<std::int16_t>(1 + set);
              page.orientation = static_cast<std::int16_t>(1 + set);
              page.paperSize = static_cast<std::int16_t>(9 + set);
              page.save();
          }}},
    };
    return table;
}

QStringList valuesOf(const TogetherRow& row)
{
    QStringList values;
    for (const QString& key : row.keys)
        values << ui::GetSetting(row.section, key, QStringLiteral("<none>"));
    return values;
}

class SettingsSavedTogetherTest : public DeskTest,
                                  public ::testing::WithParamInterface<std::string> {
protected:
    const TogetherRow& row() const { return rows().at(GetParam()); }

    // The values of each set as a save of it alone leaves them.
    std::vector<QStringList> sets() const
    {
        std::vector<QStringList> out;
        for (int set = 0; set < 3; ++set) {
            (void)ui::DeleteSetting(row().section);
            row().save(set);
            out.push_back(valuesOf(row()));
            EXPECT_FALSE(out.back().contains(QStringLiteral("<none>")))
                << out.back().join(u'|').toStdString();
        }
        for (int a = 0; a < 3; ++a)
            for (int b = a + 1; b < 3; ++b)
                EXPECT_NE(out[a], out[b]) << "the sets do not differ";
        (void)ui::DeleteSetting(row().section);
        return out;
    }
};

// A write refused part way through leaves every value as it was; once the file takes
// writes again, the same save stores them all.
TEST_P(SettingsSavedTogetherTest, ARefusedWriteLeavesAllAsTheyWereAndTheNextStoresAll)
{
    const auto expected = sets();
    row().save(0);
    ASSERT_EQ(valuesOf(row()), expected[0]);
    win::failNextRegistryWrites(1);
    row().save(1);
    EXPECT_EQ(valuesOf(row()), expected[0]) << "part of a refused save was stored";
    row().save(1);
    EXPECT_EQ(valuesOf(row()), expected[1]);
}

// Two programs saving at once (two threads, each its own set): every round leaves the
// values of one of them.
TEST_P(SettingsSavedTogetherTest, TwoSavesAtOnceLeaveOneSaversValues)
{
    const auto expected = sets();
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        std::thread first([&] { row().save(1); });
        std::thread second([&] { row().save(2); });
        first.join();
        second.join();
        const QStringList stored = valuesOf(row());
        EXPECT_TRUE(stored == expected[1] || stored == expected[2])
            << "a mix of both: " << stored.join(u'|').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPlace, SettingsSavedTogetherTest,
                         ::testing::ValuesIn(namesOfRows(rows())), rowTestName);

int countOf(const QString& code, const QRegularExpression& call)
{
    int n = 0;
    for (auto it = call.globalMatch(code); it.hasNext(); it.next())
        ++n;
    return n;
}

const QRegularExpression
    kSingleSave(QStringLiteral("\\bSaveSetting\\s*\\(\\s*[^,()]+,\\s*([^,()]+)"));
const QRegularExpression kSavedTogether(QStringLiteral("\\bSaveSettings\\s*\\("));

// The code without its comments and the contents of its string literals, of the same length,
// so that braces and calls in them count for nothing.
QString codeOnly(const QString& code)
{
    QString out = code;
    enum class In { Code, Line, Block, Text, Char } in = In::Code;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out[i];
        const QChar next = i + 1 < out.size() ? out[i + 1] : QChar();
        switch (in) {
        case In::Code:
            if (c == u'/' && next == u'/')
                in = In::Line;
            else if (c == u'/' && next == u'*')
                in = In::Block;
            else if (c == u'"')
                in = In::Text;
            else if (c == u'\'')
                in = In::Char;
            continue;
        case In::Line:
            if (c == u'\n') in = In::Code;
            break;
        case In::Block:
            if (c == u'*' && next == u'/') {
                out[i] = out[i + 1] = u' ';
                ++i;
                in = In::Code;
                continue;
            }
            break;
        case In::Text:
        case In::Char:
            if (c == u'\\') {
                out[i] = u' ';
                if (i + 1 < out.size()) out[++i] = u' ';
                continue;
            }
            if (c == (in == In::Text ? u'"' : u'\'')) {
                in = In::Code;
                continue;
            }
            break;
        }
        if (c != u'\n') out[i] = u' ';
    }
    return out;
}

// One function's body (or another block outside any function) in a source: where it begins
// and ends, and the name before its parameters ("" for a block that is not a function's).
struct Body {
    qsizetype begin;
    qsizetype end;
    QString name;
};

std::vector<Body> bodiesOf(const QString& code)
{
    static const QRegularExpression container(
        QStringLiteral("\\b(namespace|class|struct|union|enum|extern)\\b[^()]*$"));
    static const QRegularExpression named(QStringLiteral("(\\w+)\\s*\\("));
    std::vector<Body> bodies;
    std::vector<bool> open; // for each open brace: whether it holds functions (a namespace...)
    qsizetype headStart = 0;
    qsizetype bodyDepth = -1;
    for (qsizetype i = 0; i < code.size(); ++i) {
        const QChar c = code[i];
        if (c == u';') {
            if (bodyDepth < 0) headStart = i + 1;
        } else if (c == u'{') {
            if (bodyDepth < 0) {
                const QString head = code.mid(headStart, i - headStart);
                if (container.match(head).hasMatch()) {
                    open.push_back(true);
                    headStart = i + 1;
                    continue;
                }
                const auto name = named.match(head);
                bodies.push_back({i, code.size(), name.hasMatch() ? name.captured(1) : QString()});
                bodyDepth = static_cast<qsizetype>(open.size());
            }
            open.push_back(false);
        } else if (c == u'}') {
            if (!open.empty()) open.pop_back();
            if (bodyDepth >= 0 && static_cast<qsizetype>(open.size()) == bodyDepth) {
                bodies.back().end = i;
                bodyDepth = -1;
            }
            if (bodyDepth < 0) headStart = i + 1;
        }
    }
    return bodies;
}

// The functions that save one setting whose key they are given (a helper for on/off
// settings): a call of one is a single save as SaveSetting's own.
QStringList singleSaveHelpers(const QString& code)
{
    // A parameter's name: not a constant's ("kKey"), not a member's ("key_").
    static const QRegularExpression parameter(
        QStringLiteral("^\\s*(?!k[A-Z])[a-z]\\w*(?<!_)\\s*$"));
    QStringList helpers;
    const QString plain = codeOnly(code);
    for (const Body& body : bodiesOf(plain))
        for (auto it = kSingleSave.globalMatch(plain.mid(body.begin, body.end - body.begin));
             it.hasNext();) {
            if (parameter.match(it.next().captured(1)).hasMatch() && !body.name.isEmpty())
                helpers << body.name;
        }
    return helpers;
}

// The most single saves one function of the source makes: more than one are values saved
// apart, each its own change of the settings file.
int singleSavesInOneFunction(const QString& code, const QStringList& helpers)
{
    const QRegularExpression helperCall(
        helpers.isEmpty() ? QStringLiteral("(?!)")
                          : QStringLiteral("\\b(%1)\\s*\\(").arg(helpers.join(u'|')));
    const QString plain = codeOnly(code);
    int most = 0;
    for (const Body& body : bodiesOf(plain)) {
        const QString text = plain.mid(body.begin, body.end - body.begin);
        most = std::max(most, countOf(text, kSingleSave) + countOf(text, helperCall));
    }
    return most;
}

// The scan's own rule on small sources: one single save is a setting of its own; two in one
// function are values saved apart, also through a helper that saves the key it is given;
// single saves in two functions are two settings saved at their own moments.
TEST(SettingsSavedTogether, TheScanTellsSavesApartFromSavesTogether)
{
    const QString apart = QStringLiteral("void f() {\n"
                                         "    ui::SaveSetting(s, \"A\", a);\n"
                                         "    ui::SaveSetting(s, \"B\", b);\n}");
    const QString helper = QStringLiteral("namespace desk {\n"
                                          "void saveFlag(const QString& key, bool on)\n{\n"
                                          "    ui::SaveSetting(kSection, key, on ? a : b);\n}\n"
                                          "void Dialog::ok_Click()\n{\n"
                                          "    saveFlag(QStringLiteral(\"A\"), a_);\n"
                                          "    saveFlag(QStringLiteral(\"B\"), b_);\n}\n}");
    const QString ownMoments =
        QStringLiteral("namespace {\nvoid saveShown(const QString& key, bool shown)\n{\n"
                       "    ui::SaveSetting(kSettings, key, shown ? a : b); // {\n}\n}\n"
                       "void saveToolbarShown(bool shown) { saveShown(\"Toolbar\", shown); }\n"
                       "void saveStatusBarShown(bool shown) { saveShown(\"StatusBar\", shown); }");
    const QString together =
        QStringLiteral("void f() {\n"
                       "    ui::SaveSettings(s, {{\"A\", a}, {\"B\", b}});\n}");
    EXPECT_EQ(singleSavesInOneFunction(apart, singleSaveHelpers(apart)), 2);
    EXPECT_EQ(singleSaveHelpers(helper), QStringList{QStringLiteral("saveFlag")});
    EXPECT_EQ(singleSavesInOneFunction(helper, singleSaveHelpers(helper)), 2);
    EXPECT_EQ(singleSavesInOneFunction(ownMoments, singleSaveHelpers(ownMoments)), 1);
    const QString constantKey =
        QStringLiteral("bool SaveAutoLogon(const QString& server)\n{\n"
                       "    return ui::SaveSetting(kSettings, kAutoLogon, server);\n}");
    EXPECT_EQ(singleSaveHelpers(constantKey), QStringList()) << "the key is its own";
    EXPECT_EQ(singleSavesInOneFunction(together, {}), 0);
    EXPECT_EQ(countOf(together, kSavedTogether), 1);
}

// Every source of the program that saves settings: at most one single save in a function (a
// setting of its own), directly or through a helper that saves the key it is given, and a
// source that saves values together has a row.
TEST(SettingsSavedTogether, EverySourceThatSavesSeveralValuesHasARow)
{
    // A row per save of values together, so that another in a source with rows needs its own.
    std::map<QString, int> rowsOf;
    for (const auto& [name, row] : rows())
        ++rowsOf[QString::fromLatin1(row.source)];
    std::map<QString, QString> sources;
    const QString root = QStringLiteral(QVDESK_SOURCE_DIR);
    for (const char* folder : {"/desk", "/lens", "/components"}) {
        QDirIterator files(root + QLatin1String(folder),
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            if (path.contains(QStringLiteral("/tests/"))) continue;
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            sources[path.mid(root.size() + 1)] = QString::fromUtf8(file.readAll());
        }
    }
    QStringList helpers;
    for (const auto& [relative, code] : sources)
        helpers << singleSaveHelpers(code);
    QStringList apart;
    QStringList withoutRow;
    int together = 0;
    for (const auto& [relative, code] : sources) {
        if (singleSavesInOneFunction(code, helpers) > 1) apart << relative;
        const int saves = countOf(code, kSavedTogether);
        together += saves;
        const auto listed = rowsOf.find(relative);
        if (saves != (listed == rowsOf.end() ? 0 : listed->second))
            withoutRow << QStringLiteral("%1 (%2 saves, %3 rows)")
                              .arg(relative)
                              .arg(saves)
                              .arg(listed == rowsOf.end() ? 0 : listed->second);
    }
    EXPECT_GT(together, 0) << "the scan sees no source";
    EXPECT_TRUE(helpers.contains(QStringLiteral("saveOnOffSetting")))
        << "the scan sees no helper: " << helpers.join(u' ').toStdString();
    EXPECT_TRUE(apart.isEmpty()) << "each saves several settings one by one: "
                                 << apart.join(u' ').toStdString();
    EXPECT_TRUE(withoutRow.isEmpty()) << "each saves settings together as often as it has rows: "
                                      << withoutRow.join(u' ').toStdString();
}

} // namespace
} // namespace desk::test::together
