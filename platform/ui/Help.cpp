/*
 * Turns a help file path, a command and a context number into an HTML page on disk and shows it in
 * one reusable browser window. showHelp hands the request to the current service, whose show asks
 * helpPage for the page; helpPage gets the directory from helpDirectory and looks for the page in
 * it. A mutex guards the directory last named by a path, which later requests with a bare file
 * name depend on.
 */
#include "platform/ui/Help.h"

#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

#include <mutex>

namespace ui {

namespace {

std::mutex g_mutex;
QString g_lastDirectory; // of the last help file that named one

// "C:\dir\quiv.hlp>Second" -> "C:/dir/quiv.hlp"
QString cleanPath(const QString& helpFile)
{
    QString path = helpFile;
    if (const qsizetype window = path.indexOf(QLatin1Char('>')); window >= 0) path.truncate(window);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Trimming comes after the cut, so "quiv.hlp >Second" loses the blank before the ">" as well.
    return path.trimmed();
}

// An entry of `dir` whose name matches `name` without regard to case.
QString findEntry(const QDir& dir, const QString& name, QDir::Filters filters)
{
    if (name.isEmpty() || !dir.exists()) return QString();
    // The path returned has the entry's own spelling, so "QUIV" finds a directory "quiv" on a
    // case-sensitive file system too.
    for (const QString& entry : dir.entryList(filters))
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return QString();
}

QString directoryIn(const QString& dir, const QString& stem)
{
    return findEntry(QDir(dir), stem, QDir::Dirs | QDir::NoDotAndDotDot);
}

QString pageIn(const QString& directory, const QString& name)
{
    return findEntry(QDir(directory), name, QDir::Files);
}

class HelpWindow final : public QTextBrowser {
public:
    HelpWindow()
    {
        setObjectName(QStringLiteral("HelpWindow"));
        setAttribute(Qt::WA_DeleteOnClose);
        setWindowTitle(QStringLiteral("Help"));
        setOpenExternalLinks(false);
        resize(640, 480);
    }
};

class BrowserHelp final : public HelpService {
public:
    void show(const HelpRequest& request) override
    {
        if (request.command == cdlHelpQuit) {
            // WA_DeleteOnClose deletes the closed window; the QPointer then reads null and the
            // next request builds a new one.
            if (window_) window_->close();
            return;
        }
        const QString page = helpPage(request);
        if (page.isEmpty()) {
            MsgBox(QStringLiteral("Cannot find the help file ") +
                       QFileInfo(cleanPath(request.helpFile)).fileName() + QStringLiteral("."),
                   vbExclamation);
            return;
        }
        if (!window_) window_ = new HelpWindow;
        window_->setSource(QUrl::fromLocalFile(page));
        // A page without a title leaves the window title as it was.
        if (!window_->documentTitle().isEmpty()) window_->setWindowTitle(window_->documentTitle());
        window_->show();
        window_->raise();
        window_->activateWindow();
    }

private:
    QPointer<HelpWindow> window_;
};

} // namespace

template <> ServiceSlot<HelpService>& Service<HelpService>::slot()
{
    static ServiceSlot<HelpService> instance(
        []() -> std::shared_ptr<HelpService> { return std::make_shared<BrowserHelp>(); });
    return instance;
}

QString helpDirectory(const QString& helpFile)
{
    const QFileInfo file(cleanPath(helpFile));
    const QString stem = file.completeBaseName();
    if (stem.isEmpty()) return QString();
    // Any slash counts as naming a directory: "help/quiv.hlp" is resolved against the working
    // directory, and that directory is remembered even if it holds no help.
    if (file.filePath().contains(QLatin1Char('/'))) {
        {
            std::lock_guard lock(g_mutex);
            g_lastDirectory = file.absolutePath();
        }
        return directoryIn(file.absolutePath(), stem);
    }
    QString last;
    {
        // The lock covers just the copy, so the directory searches below run without it.
        std::lock_guard lock(g_mutex);
        last = g_lastDirectory;
    }
    if (!last.isEmpty())
        if (QString found = directoryIn(last, stem); !found.isEmpty()) return found;
    // applicationDirPath needs an application object; without one this last place is skipped.
    if (QCoreApplication::instance() != nullptr)
        return directoryIn(QCoreApplication::applicationDirPath(), stem);
    return QString();
}

QString helpPage(const HelpRequest& request)
{
    if (request.command == cdlHelpQuit) return QString();
    const QString directory = helpDirectory(request.helpFile);
    if (directory.isEmpty()) return QString();
    // Context 12 looks for "12.html"; if there is none, control falls through to the contents
    // page.
    if (request.command == cdlHelpContext)
        if (QString topic =
                pageIn(directory, QString::number(request.context) + QStringLiteral(".html"));
            !topic.isEmpty())
            return topic;
    return pageIn(directory, QStringLiteral("index.html"));
}

void showHelp(const HelpRequest& request)
{
    try {
        HelpService::current()->show(request);
    } catch (...) {
        // Help that cannot be shown is not worth an exception out of a click handler.
    }
}

} // namespace ui
