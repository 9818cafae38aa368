#include "desk/profiles/frmReportIDLogic.h"

#include "desk/common/AutomationText.h"
#include "desk/common/ObjectOf.h"
#include "desk/common/ServerResult.h"

namespace desk {

namespace {

constexpr std::int32_t kEnd = 3;

struct Criterion {
    std::int32_t field = 0;
    std::int32_t compare = 0;
    std::int32_t connector = 0;
    com::Bstr value;
};

std::vector<Criterion> criteriaOf(qvlink::ISearchCriteriaCollection* collection)
{
    std::vector<Criterion> list;
    std::int32_t count = 0;
    if (!collection || win::FAILED(collection->get_Count(&count))) return list;
    for (std::int32_t k = 1; k <= count; ++k) {
        com::Variant item;
        if (win::FAILED(collection->get_Item(k, &item))) continue;
        const auto criterion = objectOf<qvlink::ISearchFldCriteria>(item);
        if (!criterion) continue;
        Criterion c;
        (void)criterion->get_FieldNumber(&c.field);
        (void)criterion->get_CompareOperator(&c.compare);
        (void)criterion->get_LogicalOperator(&c.connector);
        (void)criterion->get_IndexValue(c.value.out());
        list.push_back(std::move(c));
    }
    return list;
}

// A new collection of `criteria`; nothing when the profile makes none.
com::ComPtr<qvlink::ISearchCriteriaCollection> collectionOf(qvlink::IReportProfile& profile,
                                                            const std::vector<Criterion>& criteria)
{
    com::Variant made;
    std::int32_t status = -1;
    (void)profile.CreateSearchCriteria(&made, &status);
    auto collection = objectOf<qvlink::ISearchCriteriaCollection>(made);
    if (status != 0 || !collection) return {};
    for (const Criterion& c : criteria)
        (void)collection->AddCriteria(c.field, c.compare, c.connector, c.value.get());
    return collection;
}

} // namespace

DialogLoad frmReportIDLogic::Load()
{
    ok_ = false;
    if (!profile_) return DialogLoad::close();
    com::Variant read;
    std::int32_t status = -1;
    (void)profile_->GetReportIDCriteria(&read, &status);
    criteria_ = objectOf<qvlink::ISearchCriteriaCollection>(read);
    // Without the criteria nothing could be written back whole: the dialog says so and closes.
    if (status != 0 || !criteria_)
        return DialogLoad::close(
            ui::MessageBoxRequest{QStringLiteral("Error reading Report ID criteria"),
                                  ui::vbOKOnly | ui::vbCritical, QString()});
    com::Variant item;
    status = -1;
    (void)profile_->GetFirstReportIdentifier(&item, &status);
    while (status == 0) {
        if (const auto identifier = objectOf<qvlink::IReportId>(item)) {
            clsReportID record;
            // An identifier left out would be dropped by the next OK: the dialog closes.
            if (const ServerResult read = record.Initialize(*identifier); read.failed())
                return DialogLoad::close(ui::MessageBoxRequest{
                    withCallFailure(QStringLiteral("Error reading Report ID criteria"), read),
                    ui::vbOKOnly | ui::vbCritical, QString()});
            loaded_[record.SequenceNumber] = record.IDName;
            rows_.append(record.IDName);
            working_.add(std::move(record));
        }
        item = com::Variant();
        status = -1;
        (void)profile_->GetNextReportIdentifier(&item, &status);
    }
    return DialogLoad::show();
}

std::vector<clsReportID> frmReportIDLogic::rows() const
{
    std::vector<clsReportID> list;
    for (const QString& name : rows_)
        if (const clsReportID* record = working_.find(name)) list.push_back(*record);
    return list;
}

std::optional<ui::MessageBoxRequest> frmReportIDLogic::newRefusal() const
{
    if (working_.size() < MaxIdentifiers) return std::nullopt;
    return ui::MessageBoxRequest{
        QStringLiteral("A report profile holds at most 10 report identifiers."),
        ui::vbOKOnly | ui::vbExclamation, QString()};
}

void frmReportIDLogic::added(clsReportID record)
{
    record.SequenceNumber = --provisional_;
    rows_.append(record.IDName);
    working_.add(std::move(record));
}

void frmReportIDLogic::edited(std::size_t row, const clsReportID& record)
{
    if (row >= static_cast<std::size_t>(rows_.size())) return;
    QString& name = rows_[static_cast<qsizetype>(row)];
    working_.remove(name);
    working_.add(record);
    name = record.IDName;
}

void frmReportIDLogic::Delete(const std::vector<std::size_t>& rows)
{
    // From the bottom up, so that the indexes still name their rows.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it >= static_cast<std::size_t>(rows_.size())) continue;
        const QString name = rows_.at(static_cast<qsizetype>(*it));
        if (const clsReportID* record = working_.find(name)) {
            const std::int32_t number = record->SequenceNumber;
            removeCriteriaOf(number);
            if (const auto held = loaded_.find(number); held != loaded_.end()) {
                deleted_.append(held->second);
                loaded_.erase(held);
            }
            working_.remove(name);
        }
        rows_.removeAt(static_cast<qsizetype>(*it));
    }
}

void frmReportIDLogic::removeCriteriaOf(std::int32_t number)
{
    std::vector<Criterion> kept;
    for (Criterion& c : criteriaOf(criteria_.get()))
        if (c.field != number) kept.push_back(std::move(c));
    if (!kept.empty()) kept.back().connector = kEnd;
    if (auto rebuilt = collectionOf(*profile_, kept)) criteria_ = std::move(rebuilt);
}

std::optional<ui::MessageBoxRequest> frmReportIDLogic::OK()
{
    QStringList unstored;
    QString said;
    for (const QString& name : deleted_) {
        std::int32_t status = 0;
        (void)profile_->DeleteReportIdentifier(toBstr(name).get(), &status);
    }
    std::map<std::int32_t, std::int32_t> numbered;
    for (clsReportID record : working_.items()) {
        com::Variant item;
        std::int32_t status = -1;
        if (record.SequenceNumber > 0)
            (void)profile_->GetReportIdentifier(record.SequenceNumber, &item, &status);
        if (status != 0) {
            item = com::Variant();
            (void)profile_->CreateReportIdentifier(&item, &status);
            const auto created = objectOf<qvlink::IReportId>(item);
            if (!created) continue;
            const std::int32_t provisional = record.SequenceNumber;
            (void)created->get_SequenceNum(&record.SequenceNumber);
            numbered[provisional] = record.SequenceNumber;
        }
        if (const auto identifier = objectOf<qvlink::IReportId>(item)) {
            if (const ServerResult saved = record.SaveReportID(*identifier); saved.failed()) {
                unstored.append(record.IDName);
                if (said.isEmpty()) said = withCallFailure(QString(), saved).trimmed();
            }
        }
    }
    // Criteria on new identifiers follow them to their numbers; those on one the profile
    // could not take go with it.
    std::vector<Criterion> criteria;
    for (Criterion& c : criteriaOf(criteria_.get())) {
        if (c.field < 0) {
            const auto number = numbered.find(c.field);
            if (number == numbered.end() || number->second <= 0) continue;
            c.field = number->second;
        }
        criteria.push_back(std::move(c));
    }
    if (auto remapped = collectionOf(*profile_, criteria)) criteria_ = std::move(remapped);
    com::Variant stored(criteria_.get());
    std::int32_t status = 0;
    (void)profile_->SetReportIDCriteria(stored, &status);
    // The others are stored all the same: an identifier the profile refused is named, and
    // the dialog does not count as confirmed.
    ok_ = unstored.isEmpty();
    if (ok_) return std::nullopt;
    QString text = QStringLiteral("The report identifiers %1 could not be stored.")
                       .arg(unstored.join(QStringLiteral(", ")));
    if (!said.isEmpty()) text += QStringLiteral("\r\n\r\n") + said;
    return ui::MessageBoxRequest{text, ui::vbOKOnly | ui::vbCritical, QString()};
}

} // namespace desk
