#include "desk/search/frmIndexBrowseLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/FailureBox.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerCall.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/MousePointer.h"

#include <cmath>
#include <limits>

namespace desk {

namespace {

constexpr std::int32_t kNumeric = 1;

bool isDateType(std::int32_t type)
{
    return type >= 3 && type <= 8;
}

// The walks of an index end with the status -1; a step that was not received ends nothing.
bool handedOne(const ServerResult& step)
{
    return step.outcome() != ServerOutcome::NotReceived && step.istat() >= 0;
}

} // namespace

frmIndexBrowseLogic::frmIndexBrowseLogic()
    : box([](const QString& text, int style) { return ui::MsgBox(text, style); })
{
}

QString frmIndexBrowseLogic::shownText(const QString& slice, std::int32_t type)
{
    const QString text = slice.trimmed();
    if (isDateType(type))
        return text.mid(4, 2) + QLatin1Char('/') + text.mid(6, 2) + QLatin1Char('/') + text.left(4);
    if (type != kNumeric) return text;
    // A value that is no number, or lies beyond 32 bits, shows as it stands.
    bool number = false;
    const double value = text.toDouble(&number);
    if (!number || !std::isfinite(value)) return text;
    const double whole = std::nearbyint(value); // halves to the even neighbour
    if (whole < std::numeric_limits<std::int32_t>::min() ||
        whole > std::numeric_limits<std::int32_t>::max())
        return text;
    const QString digits = QString::number(static_cast<std::int64_t>(whole));
    const auto width = text.size();
    return digits.size() > width ? digits.left(width)
                                 : digits.rightJustified(width, QLatin1Char(' '));
}

bool frmIndexBrowseLogic::Load()
{
    const auto fail = [&](const char* text, int icon) {
        if (box) box(QString::fromLatin1(text), ui::vbOKOnly + icon);
        return false;
    };
    if (!version_) return fail("Internal error, ReportVersion object is required.", ui::vbCritical);
    if (!index_) return fail("Internal error, ReportIndex object is required.", ui::vbCritical);

    if (!readFields(&headers_))
        return fail("Error getting index field information for browse.", ui::vbCritical);

    bool fieldsLost = false;
    bool unread = false;
    {
        const ui::BusyCursor hourglass;
        const auto number = serverRead(index_, &qvlink::IIndexDef::get_IndexNumber);
        com::Variant criteria;
        if (criteria_) {
            criteria.vt = com::VT_DISPATCH;
            criteria.pdispVal = criteria_.get();
            criteria_->AddRef();
        }
        com::Variant value;
        // An index whose number could not be read would browse another index.
        unread = number.failed();
        if (!unread) {
            ServerResult step = serverCall(version_, &qvlink::IReportVersion::GetFirstIndex,
                                           number.value(), &criteria, &value);
            while (handedOne(step)) {
                // Each value is cut by the fields as the index gives them now.
                if (!readFields(nullptr)) {
                    fieldsLost = true;
                    break;
                }
                if (const auto found = objectOf<qvlink::IIndexVal>(value)) {
                    const auto text = serverRead(found, &qvlink::IIndexVal::get_IndexValue);
                    const auto offset = serverRead(found, &qvlink::IIndexVal::get_Offset);
                    // A value read in part would be shown blank, or picked at the wrong place.
                    if (!allAnswered({&text, &offset})) {
                        unread = true;
                        break;
                    }
                    IndexValueRow row;
                    row.offset = offset.value();
                    const QString& whole = text.value();
                    qsizetype position = 0;
                    for (const Field& field : fields_) {
                        const qsizetype length = std::max(field.length, 0);
                        row.texts.append(shownText(whole.mid(position, length), field.type));
                        position += length;
                    }
                    rows_.push_back(std::move(row));
                }
                value.clear();
                step = serverCall(version_, &qvlink::IReportVersion::GetNextIndex, &value);
            }
            const bool cut = step.outcome() == ServerOutcome::NotReceived;
            unread = unread || (!fieldsLost && cut);
        }
    }
    // The pointer is back before any box.
    if (fieldsLost)
        return fail("Critical error getting field information for browse.", ui::vbCritical);
    // A list the version could not read is no list without matches, nor one that ends early.
    if (unread) {
        rows_.clear();
        if (box)
            box(failureText(QStringLiteral("The index values could not be read."),
                            CallRoute(nullptr, version_.get())),
                ui::vbOKOnly + ui::vbCritical);
        return false;
    }
    if (rows_.empty()) return fail("No matching Index values found.", ui::vbExclamation);
    return true;
}

bool frmIndexBrowseLogic::readFields(QStringList* headers)
{
    fields_.clear();
    com::Variant item;
    ServerResult step = serverCall(index_, &qvlink::IIndexDef::GetFirstIndexField, &item);
    if (!handedOne(step)) return false;
    while (handedOne(step)) {
        Field field;
        QString name;
        if (const auto definition = objectOf<qvlink::IIndexFld>(item)) {
            auto read = serverRead(definition, &qvlink::IIndexFld::get_Name);
            const auto length = serverRead(definition, &qvlink::IIndexFld::get_Length);
            const auto type = serverRead(definition, &qvlink::IIndexFld::get_Type);
            // A field read in part would cut every value in the wrong places.
            if (!allAnswered({&read, &length, &type})) return false;
            name = read.take();
            field.length = length.value();
            field.type = type.value();
        }
        if (headers) headers->append(name);
        fields_.push_back(field);
        item.clear();
        step = serverCall(index_, &qvlink::IIndexDef::GetNextIndexField, &item);
    }
    // A walk cut short is no list of the fields.
    return step.outcome() != ServerOutcome::NotReceived;
}

bool frmIndexBrowseLogic::pick(std::int32_t row, bool selected)
{
    if (row < 0 || row >= static_cast<std::int32_t>(rows_.size()) || !selected) return false;
    IndexOffset_ = rows_[static_cast<std::size_t>(row)].offset;
    Ok_ = true;
    const auto last = static_cast<std::int32_t>(rows_.size()) - 1;
    Location_ = row == 0      ? QStringLiteral("F")
                : row == last ? QStringLiteral("L")
                              : QStringLiteral("M");
    return true;
}

} // namespace desk
