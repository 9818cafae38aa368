#include "desk/search/frmCustomIndex.h"

#include "desk/common/CommandGuard.h"
#include "desk/common/CurrentRowSelected.h"
#include "desk/common/ShowBox.h"
#include "desk/common/StoredText.h"
#include "desk/search/CustomIndexObjects.h"
#include "desk/search/MailSelectedVersions.h"
#include "desk/search/PrintSelectedVersions.h"
#include "desk/search/ResultRowCheck.h"
#include "desk/search/ui_frmCustomIndex.h"
#include "desk/server/ReportOpeners.h"
#include "desk/server/clsServer.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MousePointer.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Validation.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QStyle>

#include <algorithm>

namespace desk {

namespace {

// The window's design size, and the fields area within it.
constexpr double kWidth = 11145;
constexpr double kHeight = 8265;
constexpr double kFieldsWidth = 8400;
// Until the script places them, the elements stand in rows, label i beside text box i.
constexpr double kRowHeight = 420;
constexpr double kLabelLeft = 120;
constexpr double kLabelWidth = 2400;
constexpr double kTextLeft = 2640;
constexpr double kTextWidth = 4200;
constexpr double kTextHeight = 315;
constexpr double kFieldsHeight = kRowHeight * frmCustomIndex::kElements + 120;

} // namespace

frmCustomIndex::frmCustomIndex(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui_(std::make_unique<Ui::frmCustomIndex>())
{
    ui_->setupUi(this);
    setFixedSize(ui::designTwipsToPixelsX(kWidth), ui::designTwipsToPixelsY(kHeight));
    // The fields area, where the script places its elements, is at least its design size. On
    // a screen too small for the window's design it scrolls sideways alone, so that the window
    // shrinks to the screen with its buttons in sight: its rows keep their height, and the
    // results list gives up its own.
    const QSize fields(ui::designTwipsToPixelsX(kFieldsWidth),
                       ui::designTwipsToPixelsY(kFieldsHeight));
    fraFields().setMinimumSize(fields);
    QScrollArea& area = *ui_->scrFields;
    const int bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    area.setFixedHeight(fields.height() + bar);
    // Tab goes through the elements, never the area around them.
    area.viewport()->setFocusPolicy(Qt::NoFocus);
    Text1_.push_back(ui_->Text1_0);
    Label1_.push_back(ui_->Label1_0);

    ui::ListView& list = lvIndexResults();
    list.addColumn(QStringLiteral("Report"), 2400);
    list.addColumn(QStringLiteral("Catalog Date & Time"), 2400);
    list.addColumn(QStringLiteral("Version"), 1200);
    list.addColumn(QStringLiteral("Page"), 1200);
    list.setMultiSelect(true);
    selectCurrentRow(list);
    list.onColumnClick = desk::guarded(
        this, [this](const ui::ColumnHeader& header) { lvIndexResults_ColumnClick(header); });
    list.onDblClick = desk::guarded(this, [this] { lvIndexResults_DblClick(); });
    list.installEventFilter(this);

    ui::setCausesValidation(&btnClear(), false);
    onClicked(&btnSearch(), this, [this] { btnSearch_Click(); });
    onClicked(&btnClear(), this, [this] { btnClear_Click(); });
    onClicked(&EmailBtn(), this, [this] { EmailBtn_Click(); });
    onClicked(&PrintBtn(), this, [this] { PrintBtn_Click(); });
}

frmCustomIndex::~frmCustomIndex() = default;

QWidget& frmCustomIndex::fraFields() const
{
    return *ui_->fraFields;
}
QPushButton& frmCustomIndex::btnSearch() const
{
    return *ui_->btnSearch;
}
QPushButton& frmCustomIndex::btnClear() const
{
    return *ui_->btnClear;
}
ui::ListView& frmCustomIndex::lvIndexResults() const
{
    return *ui_->lvIndexResults;
}
QPushButton& frmCustomIndex::EmailBtn() const
{
    return *ui_->EmailBtn;
}
QPushButton& frmCustomIndex::PrintBtn() const
{
    return *ui_->PrintBtn;
}

void frmCustomIndex::placeDefault(int index)
{
    const double top = 120 + kRowHeight * index;
    Label1_[static_cast<std::size_t>(index)]->setGeometry(
        ui::designTwipsToPixelsX(kLabelLeft), ui::designTwipsToPixelsY(top + 30),
        ui::designTwipsToPixelsX(kLabelWidth), ui::designTwipsToPixelsY(kTextHeight));
    Text1_[static_cast<std::size_t>(index)]->setGeometry(
        ui::designTwipsToPixelsX(kTextLeft), ui::designTwipsToPixelsY(top),
        ui::designTwipsToPixelsX(kTextWidth), ui::designTwipsToPixelsY(kTextHeight));
}

void frmCustomIndex::createElements()
{
    for (int i = 1; i < kElements; ++i) {
        auto* label = new QLabel(&fraFields());
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1_.push_back(label);
        auto* box = new QLineEdit(&fraFields());
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1_.push_back(box);
    }
    QWidget* previous = &Text1(0);
    for (int i = 0; i < kElements; ++i) {
        placeDefault(i);
        Label1(i).hide();
        QLineEdit& box = Text1(i);
        box.hide();
        if (i > 0) setTabOrder(previous, &box);
        previous = &box;
        const auto index = static_cast<std::int16_t>(i);
        connect(&box, &QLineEdit::textChanged, this, desk::guarded(this, [this, index] {
            guarded([&] { return logic_.relay(QStringLiteral("Change"), index); });
        }));
        box.installEventFilter(this);
        ui::onValidate(&box, desk::guarded(this, [this, index](bool& cancel) {
            guarded([&] { return logic_.validate(index, cancel); });
        }));
    }
    setTabOrder(previous, &btnSearch());
}

bool frmCustomIndex::Load()
{
    setWindowTitle(logic_.Description());
    if (const auto box = logic_.checkServer()) {
        showAnswer(box);
        return false;
    }
    createElements();
    std::vector<com::ComPtr<com::IDispatch>> boxes, labels;
    for (int i = 0; i < kElements; ++i) {
        boxes.push_back(com::makeObject<ScriptTextBox>(&Text1(i)));
        labels.push_back(com::makeObject<ScriptLabel>(&Label1(i)));
    }
    const auto results = com::makeObject<ScriptListView>(&lvIndexResults());
    const auto search = com::makeObject<ScriptButton>(&btnSearch());
    const auto text1 = com::makeObject<ScriptControlArray>(std::move(boxes));
    const auto label1 = com::makeObject<ScriptControlArray>(std::move(labels));
    if (const auto box =
            logic_.startScript({results.get(), search.get(), text1.get(), label1.get()})) {
        showAnswer(box);
        return false;
    }
    run(QStringLiteral("Form_Load"));
    return true;
}

void frmCustomIndex::showAnswer(const std::optional<ui::MessageBoxRequest>& box)
{
    if (box) showBox(*box, this);
}

void frmCustomIndex::run(const QString& procedure)
{
    guarded([&] { return logic_.Run(procedure); });
}

void frmCustomIndex::Form_Activate()
{
    if (running_ == 0) run(QStringLiteral("Form_Activate"));
}

void frmCustomIndex::btnSearch_Click()
{
    // What the user typed reaches the server through the script in the server's code page,
    // where a character it lacks would arrive as "?", which may match other values: such a
    // value is refused in its box, as every box whose text the server gets.
    std::vector<QWidget*> typed;
    for (int i = 0; i < kElements; ++i)
        if (QLineEdit& box = Text1(i); box.isVisibleTo(this)) typed.push_back(&box);
    if (refuseUnstorableText(typed, this)) return;
    ui::BusyCursor pointer(ui::vbHourglass);
    run(QStringLiteral("btnSearch_Click"));
}

void frmCustomIndex::btnClear_Click()
{
    run(QStringLiteral("btnClear_Click"));
}

void frmCustomIndex::lvIndexResults_ColumnClick(const ui::ColumnHeader& header)
{
    ui::ListView& list = lvIndexResults();
    // Every click turns the order round, whichever column was the key before.
    list.setSortKey(header.index - 1);
    list.setSortOrder(list.sortOrder() == 0 ? 1 : 0);
    list.setSorted(true);
}

namespace {

CustomIndexRow rowOf(const ui::ListItem& item)
{
    return {item.text(), item.subItem(2), item.subItem(3), item.subItem(1)};
}

} // namespace

bool frmCustomIndex::stillListed(const std::vector<CustomIndexRow>& rows,
                                 const std::function<void(const ResultRow&)>& unanswered)
{
    // The list is the script's: the window cannot search again by itself (the boxes may hold
    // other values by now), so the user is asked to.
    return checkResultRows(
               frmCustomIndexLogic::resultRows(rows), logic_.Server().get(),
               [this](const QString& text, int style) { ui::MsgBox(text, style, QString(), this); },
               QStringLiteral("Search again to list the versions anew."),
               unanswered) == RowsOnServer::Listed;
}

void frmCustomIndex::lvIndexResults_DblClick()
{
    const ui::ListItem* row = lvIndexResults().selectedItem();
    if (!row) return;
    const auto cannotOpen = [this] {
        ui::MsgBox(QStringLiteral("Error opening Report"), ui::vbOKOnly, QString(), this);
    };
    const auto hit = frmCustomIndexLogic::hitOf(rowOf(*row));
    if (!hit) {
        cannotOpen();
        return;
    }
    if (!stillListed({rowOf(*row)}, [&](const ResultRow&) { cannotOpen(); })) return;
    OpenReportCustomIndex(logic_.Server(), hit->reportName, hit->version, hit->page);
}

void frmCustomIndex::OpenReportCustomIndex(const std::shared_ptr<clsServer>& server,
                                           const QString& reportName, std::int32_t version,
                                           std::int32_t page)
{
    openReportWindow()({.server = server,
                        .reportName = reportName,
                        .version = version,
                        .versionSize = 200000,
                        .pageNumber = page,
                        .mousePointer = ui::vbDefault});
}

std::vector<CustomIndexRow> frmCustomIndex::selectedRows() const
{
    const ui::ListView& list = lvIndexResults();
    std::vector<CustomIndexRow> rows;
    for (int i = 1; i <= list.count(); ++i)
        if (const ui::ListItem* row = list.item(i); row->selected()) rows.push_back(rowOf(*row));
    return rows;
}

bool frmCustomIndex::selectedStillListed()
{
    return stillListed(selectedRows(), [this](const ResultRow& row) {
        ui::MsgBox(cannotOpenText(row), ui::vbOKOnly, QString(), this);
    });
}

void frmCustomIndex::EmailBtn_Click()
{
    if (!logic_.Server() || !selectedStillListed()) return;
    MailSelectedVersions(frmCustomIndexLogic::resultRows(selectedRows()), *logic_.Server(),
                         kMayBeUnableToSendEmail, this);
}

void frmCustomIndex::PrintBtn_Click()
{
    // Checked once the options are chosen, as the main window does.
    PrintSelectedVersions(
        [this]() -> std::optional<std::vector<ResultRow>> {
            if (!selectedStillListed()) return std::nullopt;
            return frmCustomIndexLogic::resultRows(selectedRows());
        },
        logic_.Server(), this);
}

bool frmCustomIndex::event(QEvent* event)
{
    if (event->type() == QEvent::Show) runCommand(this, [this] { fitFieldsWidth(); });
    if (event->type() == QEvent::WindowActivate) runCommand(this, [this] { Form_Activate(); });
    return QDialog::event(event);
}

void frmCustomIndex::fitFieldsWidth()
{
    // The fields area scrolls sideways only for the elements the script placed past its
    // room, not for the part of its design width they leave empty: a bar that scrolls to
    // nothing is one the user tries in vain.
    int right = 0;
    for (const QWidget* element : fraFields().findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!element->isHidden()) right = std::max(right, element->geometry().right() + 1);
    fraFields().setMinimumWidth(std::min(ui::designTwipsToPixelsX(kFieldsWidth),
                                         right + ui::designTwipsToPixelsX(kLabelLeft)));
}

void frmCustomIndex::keyPressEvent(QKeyEvent* event)
{
    runCommand(this, [&] {
        // Without a Cancel button Esc still closes the window, as the title bar's close does:
        // it holds no choice that closing could lose.
        if (event->key() == Qt::Key_Escape) {
            close();
            return;
        }
        QDialog::keyPressEvent(event);
    });
}

bool frmCustomIndex::eventFilter(QObject* watched, QEvent* event)
{
    return desk::guarded(this, [&]() -> bool {
        if (watched == &lvIndexResults()) {
            if (event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent*>(event)->key();
                if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                    lvIndexResults_DblClick();
                    return true;
                }
            }
            return QDialog::eventFilter(watched, event);
        }
        for (int i = 0; i < static_cast<int>(Text1_.size()); ++i) {
            if (watched != Text1_[static_cast<std::size_t>(i)]) continue;
            const auto index = static_cast<std::int16_t>(i);
            if (event->type() == QEvent::FocusIn)
                guarded([&] { return logic_.relay(QStringLiteral("GotFocus"), index); });
            else if (event->type() == QEvent::MouseButtonDblClick)
                guarded([&] { return logic_.relay(QStringLiteral("DblClick"), index); });
            break;
        }
        return QDialog::eventFilter(watched, event);
    })();
}

} // namespace desk
