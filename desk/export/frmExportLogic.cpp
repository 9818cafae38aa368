#include "desk/export/frmExportLogic.h"

#include "desk/common/FileFailure.h"
#include "desk/common/IndexName.h"
#include "desk/common/LongAction.h"
#include "desk/common/PageNotShownAgain.h"
#include "desk/common/PageRange.h"
#include "desk/common/RunAsscApp.h"
#include "desk/server/ExportTemplateCalls.h"
#include "desk/server/FailureBox.h"
#include "desk/server/OfferedTemplates.h"
#include "desk/server/RunResult.h"
#include "desk/server/VersionPageRange.h"
#include "platform/ui/AppTitle.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Process.h"
#include "platform/ui/Settings.h"

#include <QDir>
#include <QFileInfo>

#include <utility>
#include <vector>

namespace desk {

namespace {

const QString kEntirePage = QStringLiteral("Entire Page");
const QString kEmpty = QStringLiteral("Empty");
const QString kPageNumber = QStringLiteral("Page Number");
const QString kMustHaveFields = QStringLiteral("An Export Template must have");
const QString kFieldsBefore = QStringLiteral("fields before it can be used.");

ui::MessageBoxRequest box(const QString& text, std::int32_t style, const QString& title = {})
{
    return {text, style, title.isEmpty() ? ui::appTitle() : title};
}

QString trimmedRight(QString text)
{
    while (!text.isEmpty() && text.back().isSpace())
        text.chop(1);
    return text;
}

// Paths split at their last separator, whichever kind the user typed.
qsizetype lastSeparator(const QString& path)
{
    return std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
}

// A stored setting; "Empty" counts as missing.
std::optional<QString> setting(const QString& section, const char* key)
{
    const QString value = ui::GetSetting(section, QString::fromLatin1(key), kEmpty);
    if (value == kEmpty) return std::nullopt;
    return value;
}

ExportTemplateDetails detailsOf(const ExportTemplateValues& t)
{
    ExportTemplateDetails d;
    d.headings = t.headings != 0;
    d.noSeparator = t.separator == QLatin1String("?");
    if (!d.noSeparator) d.separator = trimmedRight(t.separator);
    d.quoteChar = trimmedRight(t.quoteChar);
    d.quote = t.quote == QLatin1String("0")   ? ExportChoices::Quote::DontQuote
              : t.quote == QLatin1String("1") ? ExportChoices::Quote::All
                                              : ExportChoices::Quote::Strings;
    return d;
}

const QString kTemplateUnread = QStringLiteral("The export template could not be read.");

} // namespace

CallRoute frmExportLogic::route() const
{
    return exportRoute(request_.logon.get(), request_.version);
}

ExportOpening frmExportLogic::Load()
{
    ExportOpening out;
    viewerTemplate_.reset();
    work_.reset();
    viewerName_.clear();
    profile_.clear();
    saved_.reset();
    applied_ = dropped_ = false;
    // The profile names the settings kept and the file an export goes to: without it the
    // dialog would offer another profile's choices, or none. Read before anything else, so
    // that a name not read leaves the window's template as it was.
    if (request_.version) {
        auto profile = exportProfileName(request_.version);
        if (profile.failed()) {
            out.unread = unreadBox(QStringLiteral("The report profile's name could not be read."),
                                   profile, route());
            return out;
        }
        profile_ = profile.take();
    }
    const ExportTemplateHandle attached =
        request_.viewer ? request_.viewer->exportTemplate() : ExportTemplateHandle();
    std::optional<ExportTemplateValues> values;
    if (attached) {
        auto read = readExportTemplateValues(attached);
        // Not opened: the window's template is left attached as it was, and no export runs
        // with options or a file the server did not give.
        if (read.failed()) {
            out.unread = unreadBox(kTemplateUnread, read, route());
            return out;
        }
        values = read.take();
    }
    bool withFields = false;
    if (!values) {
        out.entries << kEntirePage;
    } else if (values->fieldCount < 1) {
        out.message =
            box(kMustHaveFields + QLatin1Char('\n') + kFieldsBefore + QLatin1Char('\n') +
                    QStringLiteral("The ") + values->name + QStringLiteral(" template is not ") +
                    QLatin1Char('\n') + QStringLiteral("available for exporting."),
                ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Export"));
        viewerTemplate_ = attached;
        viewerName_ = values->name;
        request_.viewer->setExportTemplate(ExportTemplateHandle());
        out.entries << kEntirePage;
    } else {
        viewerTemplate_ = work_ = attached;
        viewerName_ = values->name;
        withFields = true;
        out.entries << values->name;
        saved_ = Options{values->headings, values->separator, values->quote, values->quoteChar};
    }
    if (work_) out.details = detailsOf(*values);
    refresh_ = true;

    section_ = request_.serverName + QStringLiteral("\\Reports\\") + profile_;
    if (withFields) section_ += QLatin1Char('\\') + values->name;
    readSettings(out.choices, work_ ? &*values : nullptr);
    out.filterEnabled = request_.indexMode != kPageNumber;
    return out;
}

void frmExportLogic::readSettings(ExportChoices& choices, const ExportTemplateValues* work) const
{
    const QString& profile = profile_;
    // A stored extension alone (".csv") is the profile's file of that kind.
    const auto filePart = [&](const QString& value) {
        return value.startsWith(QLatin1Char('.')) ? profile + value : value;
    };
    // A template that names no file of its own exports to the profile's text file, as the
    // entire page does.
    const QString templateFile = work ? work->file : QString();
    QString file;
    if (const auto stored = setting(section_, "ExportExtension"))
        file = filePart(*stored);
    else if (!templateFile.isEmpty())
        file = filePart(templateFile);
    else
        file = profile + QStringLiteral(".txt");
    QString directory;
    if (const auto stored = setting(section_, "ExportDirectory")) {
        directory = *stored;
    } else {
        directory = work ? work->directory : QString();
        // Without a directory of its own an export goes to the user's home directory, where
        // users keep their files.
        if (directory.isEmpty()) directory = home_.isEmpty() ? QDir::homePath() : home_;
        if (!directory.endsWith(QLatin1Char('/')) && !directory.endsWith(QLatin1Char('\\')))
            directory += QLatin1Char('/');
    }
    choices.file = directory + file;
    choices.automatic = setting(section_, "ExportMethod") != QStringLiteral("Interactive");
    const auto openWith = setting(section_, "ExportOpenWith");
    if (!openWith || *openWith == QLatin1String("DoNotOpen")) {
        choices.after = ExportChoices::After::DoNotOpen;
    } else if (*openWith == QLatin1String("Default")) {
        choices.after = ExportChoices::After::Default;
    } else {
        choices.after = ExportChoices::After::OpenWith;
        choices.application = *openWith;
    }
}

std::pair<QStringList, std::optional<ui::MessageBoxRequest>> frmExportLogic::RefreshTemplateList()
{
    QStringList entries{kEntirePage};
    std::optional<ui::MessageBoxRequest> message;
    const std::optional<QStringList> offered =
        request_.version ? offeredExportTemplates(request_.version) : std::nullopt;
    if (offered)
        entries << *offered;
    else
        message = desk::failureBox(QStringLiteral("CreateUserExportTemplateList Failure"), route(),
                                   ui::vbOKOnly + ui::vbCritical, QStringLiteral("Error"));
    if (viewerTemplate_ && !entries.contains(viewerName_)) entries << viewerName_;
    refresh_ = false;
    return {entries, message};
}

ExportTemplateChoice frmExportLogic::Choose(const QString& name)
{
    ExportTemplateChoice out;
    if (name == kEntirePage) {
        refresh_ = true;
        work_.reset();
        inUse_ = name;
        return out;
    }
    // A template whose values could not be read is not taken: the list goes back to the one
    // still in use, and its details stay.
    const auto unread = [&](const ServerResult& failure) {
        out.message = unreadBox(kTemplateUnread, failure, route());
        out.keep = true;
        out.reselect = inUse_;
        return out;
    };
    if (viewerTemplate_ && name == viewerName_) {
        auto read = readExportTemplateValues(viewerTemplate_);
        if (read.failed()) return unread(read);
        if (read.value().fieldCount <= 0) {
            out.message = box(kMustHaveFields + QLatin1Char('\n') + kFieldsBefore,
                              ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Export"));
            out.selectFirst = true;
            out.keep = true;
            return out;
        }
        work_ = viewerTemplate_;
        inUse_ = name;
        // Taken off at loading for want of fields, it has fields now: its options as read
        // are the ones an export puts back.
        const ExportTemplateValues& v = read.value();
        if (!saved_) saved_ = Options{v.headings, v.separator, v.quote, v.quoteChar};
        out.details = detailsOf(v);
        return out;
    }
    const ui::BusyCursor busy(ui::vbArrowHourglass);
    ExportTemplateHandle t;
    std::optional<ServerValue<ExportTemplateHandle>> fetched;
    if (request_.version) {
        fetched.emplace(fetchExportTemplate(request_.version, name));
        t = fetched->value();
    }
    if (!t) {
        const QString failure = QStringLiteral("GetExportTemplate Failure");
        out.message = ui::MessageBoxRequest{
            failureText(failure, fetched ? &*fetched : nullptr, route()),
            ui::vbOKOnly + ui::vbExclamation, QStringLiteral("Export Template not Found")};
        out.keep = true;
        out.reselect = inUse_;
        return out;
    }
    auto read = readExportTemplateValues(t);
    if (read.failed()) return unread(read);
    work_ = t;
    inUse_ = name;
    out.details = detailsOf(read.value());
    return out;
}

std::optional<ExportRefusal> frmExportLogic::Check(const ExportChoices& c) const
{
    const auto refuse = [](const char* text, const char* focus) {
        return ExportRefusal{box(QString::fromLatin1(text), ui::vbOKOnly + ui::vbExclamation),
                             QString::fromLatin1(focus)};
    };
    if (!c.noSeparator && c.separator.isEmpty())
        return refuse("Serarator Character required", "edtSepChar");
    if (c.quote != ExportChoices::Quote::DontQuote && c.quoteChar.isEmpty())
        return refuse("Quote Character required", "edtQuoteChar");
    if (c.pages == ExportChoices::Pages::Range && trimmedRight(c.range).isEmpty())
        return refuse("Range is required", "edtRange");
    // The viewer reads a range loosely ("2.5" as pages 2 to 5, "3-1" as page 3): it gets only
    // a range that names its pages whole.
    if (c.pages == ExportChoices::Pages::Range)
        if (const auto fault = exportRangeFault(request_.version, c.range))
            return ExportRefusal{box(*fault, ui::vbOKOnly + ui::vbExclamation),
                                 QStringLiteral("edtRange")};
    // A range of pages the user may not see would export nothing: it is refused before the
    // file is touched.
    if (c.pages == ExportChoices::Pages::Range && request_.viewer)
        if (const auto last = request_.viewer->lastPageSeen())
            if (const auto withheld = withheldRangeFault(c.range, *last))
                return ExportRefusal{box(*withheld, ui::vbOKOnly + ui::vbExclamation),
                                     QStringLiteral("edtRange")};
    if (c.after == ExportChoices::After::OpenWith && trimmedRight(c.application).isEmpty())
        return refuse("Open with is required", "edtTargetApp");
    if (c.file.trimmed().isEmpty()) return refuse("Export File is required", "edtExportFile");
    // A folder cannot be replaced by the export: asking to overwrite it would only lead to a
    // failed export.
    if (QFileInfo(c.file.trimmed()).isDir())
        return ExportRefusal{
            box(c.file.trimmed() + QStringLiteral(" is a folder, not a file.\r\n\r\nType the "
                                                  "name of the file to export to."),
                ui::vbOKOnly + ui::vbExclamation),
            QStringLiteral("edtExportFile")};
    if (c.pages == ExportChoices::Pages::Filter)
        if (auto refused = filterRefusal(filterPages()))
            return ExportRefusal{std::move(*refused), QStringLiteral("optFilter")};
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest>
frmExportLogic::filterRefusal(const std::optional<ServerValue<FilterPages>>& pages) const
{
    // The user asked for the filter's pages: without its index the viewer would write every
    // page instead. A number not read is reported as the failure it was, not as an index that
    // cannot be opened.
    if (pages && pages->failed())
        return failureBox(QStringLiteral("The index of the filter ") + request_.indexMode +
                              QStringLiteral(" could not be read: nothing was exported."),
                          *pages, route(), ui::vbOKOnly + ui::vbCritical);
    if (!pages || pages->value().index == 0)
        return box(QStringLiteral("The filter ") + request_.indexMode +
                       QStringLiteral(" can no longer be used: its index cannot be opened.\r\n\r\n"
                                      "Nothing was exported. Choose other pages to export."),
                   ui::vbOKOnly + ui::vbExclamation);
    return std::nullopt;
}

std::optional<ServerValue<frmExportLogic::FilterPages>> frmExportLogic::filterPages() const
{
    const auto indexNamed = [&](const QString& name) -> const IndexDefHandle* {
        for (const auto& [indexName, definition] : request_.indexes)
            if (definition && sameIndexName(indexName, name)) return &definition;
        return nullptr;
    };
    const auto pagesOf = [](const IndexDefHandle& definition,
                            const SearchCriteriaCollectionHandle& criteria) {
        auto number = exportIndexNumber(definition);
        const std::int32_t index = number.value();
        return ServerValue<FilterPages>{std::move(number), FilterPages{index, criteria}};
    };
    // Index number 0 tells the viewer to take every page: the caller refuses it.
    if (const IndexDefHandle* definition = indexNamed(request_.indexMode))
        return pagesOf(*definition, request_.simpleSearch);
    for (const ExportFilter& filter : request_.filters) {
        if (filter.name != request_.indexMode) continue;
        if (const IndexDefHandle* definition = indexNamed(filter.indexName))
            return pagesOf(*definition, filter.criteria);
        break;
    }
    return std::nullopt;
}

bool frmExportLogic::fileExists(const ExportChoices& choices)
{
    // By the file's status: a file the user may not read is replaced all the same.
    return QFileInfo::exists(choices.file.trimmed());
}

void saveExportChoices(const QString& section, const ExportChoices& c)
{
    const QString file = c.file.trimmed();
    const qsizetype split = lastSeparator(file);
    std::vector<std::pair<QString, QString>> values;
    if (split >= 0) values.emplace_back(QStringLiteral("ExportDirectory"), file.left(split + 1));
    values.emplace_back(QStringLiteral("ExportExtension"), file.mid(split + 1));
    values.emplace_back(QStringLiteral("ExportMethod"),
                        c.automatic ? QStringLiteral("Automatic") : QStringLiteral("Interactive"));
    values.emplace_back(QStringLiteral("ExportOpenWith"),
                        c.after == ExportChoices::After::DoNotOpen ? QStringLiteral("DoNotOpen")
                        : c.after == ExportChoices::After::Default ? QStringLiteral("Default")
                                                                   : trimmedRight(c.application));
    (void)ui::SaveSettings(section, values);
}

void frmExportLogic::writeSettings(const ExportChoices& c) const
{
    saveExportChoices(section_, c);
}

ServerResult frmExportLogic::applyChoices(const ExportChoices& c)
{
    FirstFailure writes;
    if (!work_) return writes.take();
    const ExportTemplateHandle& t = work_;
    // The viewer's own template is put back after the export; one fetched for this export
    // alone is let go with it.
    if (work_ == viewerTemplate_) applied_ = true;
    writes.add(writeValue(t, ExportTemplateNumber::Headings, std::int32_t{c.headings ? -1 : 0}));
    writes.add(
        writeValue(t, ExportTemplateText::Separator, c.noSeparator ? QString() : c.separator));
    writes.add(writeValue(t, ExportTemplateText::Quote,
                          c.quote == ExportChoices::Quote::DontQuote ? QStringLiteral("0")
                          : c.quote == ExportChoices::Quote::All     ? QStringLiteral("1")
                                                                     : QStringLiteral("2")));
    if (c.quote != ExportChoices::Quote::DontQuote)
        writes.add(writeValue(t, ExportTemplateText::QuoteCharacter, c.quoteChar));
    return writes.take();
}

ServerValue<std::int32_t> frmExportLogic::runExport(const ExportChoices& c,
                                                    const FilterPages& filter)
{
    ExportViewer& viewer = *request_.viewer;
    // One trimmed name is the one asked about and the one written.
    const QString file = c.file.trimmed();
    if (c.pages == ExportChoices::Pages::Current) return viewer.exportPage(file, true, work_);
    return viewer.exportReport(file, true,
                               c.pages == ExportChoices::Pages::Range ? c.range : QString(),
                               filter.index, filter.criteria, work_, c.automatic);
}

std::vector<ui::MessageBoxRequest> frmExportLogic::Export(const ExportChoices& c)
{
    std::vector<ActionBox> boxes;
    const QString failure = QStringLiteral("Error Exporting report");
    const auto failed = [&](FailureParts failure) {
        boxes.push_back(ActionBox::failure(std::move(failure)));
    };
    // The filter's pages as read now: checked before the dialog let the export go on, but
    // read again, so a read that fails here is reported as such and exports nothing.
    FilterPages filter;
    if (c.pages == ExportChoices::Pages::Filter) {
        auto pages = filterPages();
        if (auto refused = filterRefusal(pages)) return {std::move(*refused)};
        filter = pages->take();
    }
    // An export with only some of the user's options in the template would write a file in
    // neither the template's form nor the one asked for: nothing is exported.
    const ServerResult applied = applyChoices(c);
    std::optional<ServerValue<std::int32_t>> exported;
    if (applied.answered() && request_.viewer) {
        ExportViewer& viewer = *request_.viewer;
        LongAction action(request_.owner, QStringLiteral("Exporting the report"));
        action.onCancel([&viewer] { viewer.cancelExport(); });
        action.setProgressSource([&viewer] {
            const std::int32_t page = viewer.pageShown();
            return page > 0 ? QStringLiteral("Page ") + QString::number(page) : QString();
        });
        exported.emplace(runExport(c, filter));
    }
    // The options are put back whatever came of the export, before a later save could take
    // them for the template's own.
    std::optional<FailureParts> notPutBack = putBack();
    const auto finished = [&] {
        if (notPutBack) failed(std::move(*notPutBack));
        // Over a lost connection the put-back failed for the export's cause: reported once.
        return actionBoxes(boxes, route());
    };
    if (applied.failed()) {
        failed(desk::failureOf(failure, applied, route(), ui::vbOKOnly + ui::vbCritical));
        return finished();
    }
    // A call that failed without a result wrote nothing that can be trusted: it is reported
    // as it failed (the server's refusal, the lost connection).
    if (!exported || exported->failed()) {
        failed(exported
                   ? desk::failureOf(failure, *exported, route(), ui::vbOKOnly + ui::vbCritical)
                   : desk::failureOf(failure, route(), ui::vbOKOnly + ui::vbCritical));
        return finished();
    }
    const std::int32_t result = exported->value();
    const RunEnd end = runEndOf(result);
    // A Cancel, and No to every page, leave the file as it was: no failure, but no export
    // either, and nothing is opened after it.
    if (end == RunEnd::Cancelled || end == RunEnd::NothingChosen) {
        boxes.push_back(ActionBox::notice(
            box(end == RunEnd::Cancelled ? runCancelledText(RunKind::Export) : nothingChosenText(),
                ui::vbOKOnly + ui::vbInformation)));
        return finished();
    }
    if (end == RunEnd::PageRefused) {
        // A lost connection explains the page on its own.
        failed(desk::failureOf(failure, pageRefusedText(RunKind::Export), route(),
                               ui::vbOKOnly + ui::vbCritical));
        return finished();
    }
    if (end == RunEnd::Failed) {
        failed(desk::failureOf(withFileError(failure, static_cast<win::DWORD>(result)), route(),
                               ui::vbOKOnly + ui::vbCritical));
        return finished();
    }
    // The file is whole and in place: only the page the window showed did not come back.
    if (end == RunEnd::DoneButNotShownAgain)
        failed(desk::failureOf(pageNotShownAgainText(QStringLiteral("exported")), route(),
                               ui::vbOKOnly + ui::vbExclamation));
    if (notPutBack) failed(*std::exchange(notPutBack, std::nullopt));
    // Kept only once they led to a file: a destination that failed is not offered again.
    writeSettings(c);
    if (c.after == ExportChoices::After::OpenWith) {
        // The program itself is started with the file as its one argument: no shell reads
        // the names, so blanks and shell characters in either stay what they are.
        if (!ui::startProgram(trimmedRight(c.application), {c.file.trimmed()}))
            boxes.push_back(ActionBox::notice(box(QStringLiteral("Error executing application"),
                                                  ui::vbOKOnly + ui::vbExclamation)));
    } else if (c.after == ExportChoices::After::Default) {
        const std::int32_t code = RunAsscApp::OpenDocument(c.file.trimmed());
        if (!RunAsscApp::succeeded(code))
            boxes.push_back(
                ActionBox::notice(box(RunAsscApp::ShellErrorText(code), ui::vbExclamation,
                                      RunAsscApp::ErrorTitle(code))));
    }
    return finished();
}

std::optional<FailureParts> frmExportLogic::putBack()
{
    if (!std::exchange(applied_, false) || !saved_) return std::nullopt;
    // Every option is tried, so that as many as can be go back.
    FirstFailure writes;
    const ExportTemplateHandle& t = viewerTemplate_;
    writes.add(writeValue(t, ExportTemplateNumber::Headings, saved_->headings));
    writes.add(writeValue(t, ExportTemplateText::Separator, saved_->separator));
    writes.add(writeValue(t, ExportTemplateText::Quote, saved_->quote));
    writes.add(writeValue(t, ExportTemplateText::QuoteCharacter, saved_->quoteChar));
    const ServerResult result = writes.take();
    if (result.answered()) return std::nullopt;
    // The template now holds some options of this export as if they were its own, and the
    // window's Save would store them so. The window lets it go instead: choosing the template
    // again reads it as stored. Changes of the window's not yet saved go with it; a template
    // known to hold what the user did not choose for it is not kept to be stored.
    dropped_ = true;
    if (request_.viewer && request_.viewer->exportTemplate() == viewerTemplate_)
        request_.viewer->setExportTemplate(ExportTemplateHandle());
    return desk::failureOf(
        QStringLiteral("The options of the export template ") + viewerName_ +
            QStringLiteral(" could not be put back after the export. The window no longer uses "
                           "the template, so that they are not stored with it: choose it again "
                           "to read it as stored."),
        result, route(), ui::vbOKOnly + ui::vbCritical);
}

std::optional<ui::MessageBoxRequest> frmExportLogic::Restore()
{
    if (!viewerTemplate_) return std::nullopt;
    const std::optional<FailureParts> notPutBack = putBack();
    if (request_.viewer && !dropped_) request_.viewer->setExportTemplate(viewerTemplate_);
    if (!notPutBack) return std::nullopt;
    return failureRequest(*notPutBack);
}

} // namespace desk
