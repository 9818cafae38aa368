#include "desk/indexdefs/frmIndexDefLogic.h"
#include "desk/common/IndexName.h"
#include "desk/common/ProgramValues.h"
#include "desk/indexdefs/IndexCodes.h"
#include "desk/server/IndexDefCalls.h"

#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kHelpContext = 405;

ui::MessageBoxRequest box(const QString& text)
{
    return ui::MessageBoxRequest{text, ui::vbOKOnly, QString()};
}

// The profile's definitions as the list shows them; nothing when the list broke off or a
// definition's name or level could not be read, which is no list the window may edit: OK
// would delete or refuse by what it did not see.
std::optional<std::vector<frmIndexDefLogic::Row>> readRows(const ReportProfileHandle& profile)
{
    const auto listed = listedIndexDefinitions(profile);
    if (!listed) return std::nullopt;
    std::vector<frmIndexDefLogic::Row> rows;
    for (const ListedIndexDefinition& definition : *listed)
        rows.push_back({definition.name, indexcodes::definitionLevelText(definition.type)});
    return rows;
}

// Whether a deletion the profile answered "not there, or refused" left the definition gone:
// only a list read whole that lacks it says so.
bool goneFrom(const ReportProfileHandle& profile, const QString& name)
{
    const auto rows = readRows(profile);
    return rows && std::ranges::none_of(*rows, [&](const frmIndexDefLogic::Row& row) {
               return sameIndexName(row.name, name);
           });
}

} // namespace

bool frmIndexDefLogic::Load()
{
    Ok_ = false;
    if (!ReportProfile_) return false;
    auto rows = readRows(ReportProfile_);
    if (!rows) {
        LoadFailure_ = box(QStringLiteral("Cannot get index definition"));
        return false;
    }
    LoadFailure_.reset();
    rows_ = std::move(*rows);
    return true;
}

// The profile object takes ten definitions; New says so rather than OK failing later.
std::optional<ui::MessageBoxRequest> frmIndexDefLogic::newRefusal() const
{
    if (rows_.size() < static_cast<std::size_t>(indexcodes::kMaxDefinitions)) return std::nullopt;
    return box(QStringLiteral("A report can have at most 10 Index Definitions."));
}

QStringList frmIndexDefLogic::IndexList() const
{
    QStringList names;
    for (const Row& row : rows_)
        names << row.name;
    return names;
}

void frmIndexDefLogic::added(std::shared_ptr<clsIndexDef> definition)
{
    rows_.push_back({definition->IndexName, indexcodes::definitionLevelText(definition->Level)});
    const QString name = definition->IndexName;
    new_.add(name, std::move(definition));
}

frmIndexDefLogic::EditStart frmIndexDefLogic::startEdit(int row) const
{
    EditStart start;
    if (row < 0 || row >= static_cast<int>(rows_.size())) return start;
    const QString& name = rows_[static_cast<std::size_t>(row)].name;
    start.record = new_.item(name);
    if (!start.record) start.record = edited_.item(name);
    if (start.record) return start;
    auto loaded = std::make_shared<clsIndexDef>();
    loaded->IndexName = name;
    if (!loaded->Initialize(ReportProfile_)) {
        start.box = box(QStringLiteral("Cannot get index definition"));
        return start;
    }
    start.record = std::move(loaded);
    return start;
}

void frmIndexDefLogic::edited(int row, std::shared_ptr<clsIndexDef> copy)
{
    Row& listed = rows_.at(static_cast<std::size_t>(row));
    listed.level = indexcodes::definitionLevelText(copy->Level);
    if (new_.contains(listed.name)) {
        new_.remove(listed.name);
        new_.add(listed.name, std::move(copy));
    } else {
        edited_.remove(listed.name);
        edited_.add(listed.name, std::move(copy));
    }
}

void frmIndexDefLogic::Delete(const Rows& selected)
{
    for (auto row = selected.rbegin(); row != selected.rend(); ++row) {
        if (*row < 0 || *row >= static_cast<int>(rows_.size())) continue;
        const QString name = rows_[static_cast<std::size_t>(*row)].name;
        edited_.remove(name);
        if (!new_.remove(name)) deleted_ << name;
        rows_.erase(rows_.begin() + *row);
    }
}

// What the profile would refuse of the pending records: a record with more fields or test
// fields than a definition takes, an edit of a definition the profile does not hold, and a
// new definition beyond the ten a profile takes once the deletions are made.
QStringList frmIndexDefLogic::refusals() const
{
    // Definitions that could not all be read decide nothing: every pending record is held
    // back, and nothing is written.
    const std::optional<QStringList> listed = indexDefinitionNames(ReportProfile_);
    if (!listed) {
        QStringList pending;
        for (const auto& entry : edited_)
            pending << entry.key;
        for (const auto& entry : new_)
            pending << entry.key;
        return pending;
    }
    QStringList remaining = *listed;
    for (const QString& name : deleted_) {
        const auto at = std::find_if(remaining.begin(), remaining.end(),
                                     [&](const QString& h) { return sameIndexName(h, name); });
        if (at != remaining.end()) remaining.erase(at);
    }
    QStringList refused;
    for (const auto& entry : edited_)
        if (!entry.item->withinLimits() || !holdsIndexName(remaining, entry.item->IndexName))
            refused << entry.key;
    auto count = remaining.size();
    for (const auto& entry : new_) {
        if (!entry.item->withinLimits() || count >= indexcodes::kMaxDefinitions)
            refused << entry.key;
        else
            ++count;
    }
    return refused;
}

std::optional<ui::MessageBoxRequest> frmIndexDefLogic::OK()
{
    const auto named = [](const QStringList& names) {
        return box(QStringLiteral("These index definitions could not be saved: ") +
                   names.join(QStringLiteral(", ")) + QLatin1Char('.'));
    };
    // Nothing is written while a record would be refused, so that a Cancel after the box
    // leaves the profile as the window last saw it.
    if (const QStringList refused = refusals(); !refused.isEmpty()) return named(refused);
    // Only a pending record makes the profile changed; an OK after opening and looking, or
    // after changes undone within the dialog, leaves the window nothing to ask at close.
    Changed_ = !deleted_.isEmpty() || !edited_.empty() || !new_.empty();
    QStringList failed;
    for (const QString& name : deleted_) {
        const ServerResult removed = deleteIndexDefinition(ReportProfile_, name);
        if (removed.answered()) continue;
        if (removed.outcome() == ServerOutcome::NotFoundOrRefused && goneFrom(ReportProfile_, name))
            continue;
        failed << name;
    }
    for (const auto& entry : edited_)
        if (!entry.item->Update(ReportProfile_)) failed << entry.key;
    for (const auto& entry : new_)
        if (!entry.item->Add(ReportProfile_)) failed << entry.key;
    deleted_.clear();
    edited_.clear();
    new_.clear();
    // The profile has been written to: the window must count it changed whatever failed.
    Ok_ = true;
    if (!failed.isEmpty()) return named(failed);
    return std::nullopt;
}

ui::HelpRequest frmIndexDefLogic::Help()
{
    return {SubMain::Program().HelpFilePath, ui::cdlHelpContext, kHelpContext};
}

} // namespace desk
