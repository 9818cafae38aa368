#include "desk/reportwin/frmReportPdfNav.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/ShowBox.h"
#include "desk/reportwin/ReportOpening.h"
#include "desk/reportwin/Viewer.h"
#include "desk/reportwin/frmReportView.h"
#include "desk/reportwin/ui_frmReportPdfNav.h"
#include "desk/server/FailureBox.h"
#include "desk/server/ReportRoute.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowPlacement.h"

#include <QResizeEvent>
#include <QScreen>

namespace desk {

namespace {

// The page buttons, left to right, with the tooltips the report window's own have.
constexpr std::pair<const char*, const char*> kPageButtons[] = {
    {"First", "Move to First Page"},
    {"Previous", "Move to Previous Page"},
    {"Next", "Move to Next Page"},
    {"Last", "Move to Last Page"}};

constexpr double kDesignWidth = 10830; // twips, until the strip takes the screen's width

} // namespace

frmReportPdfNav::frmReportPdfNav()
    : PdfToolBarImageList_(ui::ImageList::stock({"First", "Previous", "Next", "Last", "Text"})),
      ui_(std::make_unique<Ui::frmReportPdfNav>())
{
    ui_->setupUi(this);
    setObjectName(QStringLiteral("frmReportPdfNav"));
    // Unloaded when it closes, by "View as Text" or by the user.
    setAttribute(Qt::WA_DeleteOnClose, true);
    ui::ToolBar& bar = *ui_->Toolbar1;
    bar.setImageList(&PdfToolBarImageList_);
    for (const auto& [key, tip] : kPageButtons)
        bar.addButton(QString::fromLatin1(key), QString::fromLatin1(key), QString::fromLatin1(tip));
    bar.addButton(QStringLiteral("Text"), QStringLiteral("Text"), QString(),
                  ui::ButtonStyle::Default, QStringLiteral("View as Text"));
    bar.onButtonClick =
        guarded(this, [this](ui::ToolButton& button) { Toolbar1_ButtonClick(button.key()); });
    // As tall as its buttons; the width is the screen's once it shows.
    setFixedHeight(sizeHint().height());
    resize(ui::designTwipsToPixelsX(kDesignWidth), height());
}

frmReportPdfNav::~frmReportPdfNav() = default;

ui::ToolBar& frmReportPdfNav::Toolbar1() const
{
    return *ui_->Toolbar1;
}

std::int32_t frmReportPdfNav::readerTop() const
{
    // The reader's window is placed in the screen's own pixels, of which a scaled screen has
    // several to each of the toolkit's.
    return readerWindowTop(ui::pixelsToTwips(ui::outerFrame(*this).height()),
                           ui::twipsPerPixel() / devicePixelRatioF());
}

void frmReportPdfNav::Load()
{
    try {
        showPdf(logic_.Load(readerTop()));
    } catch (const ViewerError& error) {
        // Nothing is shown then, and the strip stays hidden.
        tell(error);
    }
}

void frmReportPdfNav::tell(const ViewerError& error)
{
    const CallRoute route = versionRoute(logic_.Report);
    showBox(failureRequest(failureOf(error, route)), this);
    stopIfLost();
}

void frmReportPdfNav::stopIfLost()
{
    // Over the lost connection every page would fail the same way: the buttons stop offering
    // themselves, and "View as Text" stays.
    if (!routeLost(versionRoute(logic_.Report))) return;
    for (const auto& [key, tip] : kPageButtons)
        Toolbar1().button(QString::fromLatin1(key)).setEnabled(false);
}

void frmReportPdfNav::showPdf(const frmReportPdfNavLogic::Shown& shown)
{
    for (const auto& [key, tip] : kPageButtons)
        Toolbar1().button(QString::fromLatin1(key)).setEnabled(logic_.PageMode);
    carryOut(shown);
}

void frmReportPdfNav::carryOut(const frmReportPdfNavLogic::Shown& shown)
{
    if (shown.box) {
        showBox(*shown.box, this);
        stopIfLost();
    }
    if (shown.opened) show();
}

void frmReportPdfNav::Toolbar1_ButtonClick(const QString& key)
{
    if (key.compare(QLatin1String("Text"), Qt::CaseInsensitive) == 0) {
        viewAsText();
        return;
    }
    const std::optional<frmReportPdfNavLogic::Step> step = frmReportPdfNavLogic::stepOf(key);
    if (!step || !logic_.PageMode) return;
    try {
        carryOut(logic_.Go(*step, readerTop()));
    } catch (const ViewerError& error) {
        // The reader keeps the page it shows.
        tell(error);
    }
}

void frmReportPdfNav::viewAsText()
{
    hide();
    if (auto window = versionWindow(logic_.Report, logic_.textRequest(), logic_.ReportCaption))
        showReportWindow(*window.release());
    close();
}

void frmReportPdfNav::resizeEvent(QResizeEvent* event)
{
    runCommand(this, [&] {
        QWidget::resizeEvent(event);
        // The strip lies across the top of its screen whatever size it is given: its frame,
        // the window manager's border included, spans the screen's available width.
        const QScreen* shownOn = screen();
        if (!shownOn) return;
        const QRect area = shownOn->availableGeometry();
        // Placed by its inside, with the frame known so far: move() would place the frame
        // only once the widget knows it.
        const QMargins frame = ui::knownFrame(*this);
        const int across = area.width() - frame.left() - frame.right();
        const QPoint inside = area.topLeft() + QPoint(frame.left(), frame.top());
        if (geometry().topLeft() != inside) setGeometry(QRect(inside, size()));
        if (width() != across) resize(across, height());
    });
}

} // namespace desk
