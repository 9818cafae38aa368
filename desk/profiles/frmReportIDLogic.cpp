#include "desk/profiles/frmReportIDLogic.h"

#include "desk/server/FailureBox.h"
#include "desk/server/IdentificationCriteria.h"
#include "desk/server/ProfileIdentifiers.h"
#include "desk/server/ProfileMembers.h"
#include "desk/server/SearchCriteriaRead.h"
#include "desk/server/ServerResult.h"

#include <algorithm>

namespace desk {

namespace {

constexpr std::int32_t kEnd = 3;

using Criterion = IdentificationCriterion;

ui::MessageBoxRequest idFailureBox(const QString& text)
{
    return {text, ui::vbOKOnly | ui::vbCritical, QString()};
}

// A new collection of `criteria`; nothing when the profile makes none or it does not take
// every criterion.
SearchCriteriaCollectionHandle collectionOf(const ReportProfileHandle& profile,
                                            const std::vector<Criterion>& criteria)
{
    auto made = newIdentificationCriteriaCollection(profile);
    if (made.failed() || !made.value()) return {};
    SearchCriteriaCollectionHandle collection = made.take();
    for (const Criterion& c : criteria)
        if (!addIdentificationCriterion(collection, c)) return {};
    return collection;
}

} // namespace

DialogLoad frmReportIDLogic::Load()
{
    ok_ = false;
    if (!profile_) return DialogLoad::close();
    const QString failure = QStringLiteral("Error reading Report ID criteria");
    auto got = readIdentificationCriteriaCollection(profile_);
    criteria_ = got.answered() ? got.value() : SearchCriteriaCollectionHandle();
    // Without the criteria nothing could be written back whole: the dialog says so and closes.
    if (!criteria_) return DialogLoad::close(idFailureBox(failureText(failure, got, CallRoute())));
    // Nor could a Cancel after an OK the profile took in part give them back.
    auto text = readProfileText(profile_, ProfileText::DataValue);
    if (text.failed())
        return DialogLoad::close(idFailureBox(failureText(failure, text, CallRoute())));
    criteriaAsLoaded_ = text.take();
    // The criteria as the profile holds them: an OK that leaves them so writes none back,
    // since the profile's writing of criteria cuts values and recodes operators it does not
    // know, and the text stays exactly as another client stored it.
    auto stored = identificationCriteriaOf(criteria_);
    if (!stored) return DialogLoad::close(idFailureBox(failure));
    criteriaLoaded_ = std::move(*stored);
    // A list that broke off, or an entry that is no identifier, would leave identifiers out,
    // which the next OK would drop: the dialog closes.
    auto identifiers = readReportIdentifiers(profile_);
    if (identifiers.failed() || !identifiers.value())
        return DialogLoad::close(idFailureBox(failureText(failure, identifiers, CallRoute())));
    std::vector<clsReportID> records = *identifiers.take();
    newBelow_ = 0;
    for (const clsReportID& record : records)
        newBelow_ = std::min(newBelow_, record.SequenceNumber);
    provisional_ = newBelow_;
    for (clsReportID& record : records) {
        loaded_[record.SequenceNumber] = record.IDName;
        rows_.append(record.IDName);
        asLoaded_.push_back(record);
        working_.add(std::move(record));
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

std::optional<ui::MessageBoxRequest> frmReportIDLogic::Delete(const std::vector<std::size_t>& rows)
{
    // From the bottom up, so that the indexes still name their rows.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        if (*it >= static_cast<std::size_t>(rows_.size())) continue;
        const QString name = rows_.at(static_cast<qsizetype>(*it));
        if (const clsReportID* record = working_.find(name)) {
            const std::int32_t number = record->SequenceNumber;
            // An identifier whose criteria could not be taken out stays: its criteria
            // would otherwise be stored naming an identifier that is gone.
            if (!removeCriteriaOf(number))
                return idFailureBox(QStringLiteral("The criteria of the report identifier %1 "
                                                   "could not be taken out; it was not deleted.")
                                        .arg(name));
            if (const auto entry = loaded_.find(number); entry != loaded_.end()) {
                deleted_.append(entry->second);
                loaded_.erase(entry);
            }
            working_.remove(name);
        }
        rows_.removeAt(static_cast<qsizetype>(*it));
    }
    return std::nullopt;
}

bool frmReportIDLogic::removeCriteriaOf(std::int32_t number)
{
    const std::optional<std::vector<Criterion>> stored = identificationCriteriaOf(criteria_);
    if (!stored) return false;
    std::vector<Criterion> kept;
    for (const Criterion& c : *stored)
        if (c.field != number) kept.push_back(c);
    if (!kept.empty()) kept.back().connector = kEnd;
    auto rebuilt = collectionOf(profile_, kept);
    if (!rebuilt) return false;
    criteria_ = std::move(rebuilt);
    return true;
}

std::optional<ui::MessageBoxRequest> frmReportIDLogic::OK()
{
    QStringList unstored;
    QString said;
    const auto failedFor = [&](const QString& name, const ServerResult& result) {
        unstored.append(name);
        if (said.isEmpty()) said = failureText(QString(), result, CallRoute()).trimmed();
    };
    written_ = true;
    // What an OK the profile took in part did stays done, so that OK again once the cause is
    // gone neither asks for a deletion made already (which would fail for good) nor makes a
    // new identifier a second time: a deletion made leaves the list, an identifier made
    // keeps the number the profile gave it, and the name each is stored under is noted.
    QStringList undeleted;
    for (const QString& name : deleted_)
        if (const ServerResult gone = deleteReportIdentifier(profile_, name); gone.failed()) {
            failedFor(name, gone);
            undeleted.append(name);
        }
    deleted_ = undeleted;
    const std::vector<clsReportID> records = working_.items();
    for (std::size_t at = 0; at < records.size(); ++at) {
        clsReportID record = records[at];
        ReportIdHandle identifier;
        if (!provisional(record.SequenceNumber))
            if (auto found = findReportIdentifier(profile_, record.SequenceNumber);
                found.answered())
                identifier = found.take();
        if (!identifier) {
            auto created = createReportIdentifier(profile_);
            identifier = created.answered() ? created.value() : ReportIdHandle();
            if (!identifier) {
                failedFor(record.IDName, created);
                continue;
            }
            const auto number = reportIdentifierNumber(identifier);
            if (number.failed()) {
                failedFor(record.IDName, number);
                continue;
            }
            numbered_[record.SequenceNumber] = number.value();
            record.SequenceNumber = number.value();
            working_.setNumber(at, record.SequenceNumber);
        }
        if (const ServerResult saved = record.SaveReportID(identifier); saved.failed())
            failedFor(record.IDName, saved);
        else
            loaded_[record.SequenceNumber] = record.IDName;
    }
    // Criteria on new identifiers follow them to their numbers; those on one the profile
    // could not take go with it. Criteria that cannot be read or rebuilt whole are not
    // written back in part: the profile keeps those it holds.
    std::optional<QString> criteriaFailure;
    if (const auto stored = identificationCriteriaOf(criteria_)) {
        std::vector<Criterion> criteria;
        for (Criterion c : *stored) {
            if (provisional(c.field)) {
                const auto number = numbered_.find(c.field);
                if (number == numbered_.end() || number->second <= 0) continue;
                c.field = number->second;
            }
            criteria.push_back(std::move(c));
        }
        if (criteria != criteriaLoaded_) criteriaFailure = writeCriteria(std::move(criteria));
    } else {
        criteriaFailure = QString();
    }
    // The others are stored all the same: an identifier the profile refused is named, and
    // the dialog does not count as confirmed.
    ok_ = unstored.isEmpty() && !criteriaFailure;
    if (ok_) return std::nullopt;
    QStringList texts;
    if (!unstored.isEmpty())
        texts << QStringLiteral("The report identifiers %1 could not be stored.")
                     .arg(unstored.join(QStringLiteral(", ")));
    if (criteriaFailure)
        texts << QStringLiteral("The report identification criteria could not "
                                "be stored.");
    if (!said.isEmpty())
        texts << said;
    else if (criteriaFailure && !criteriaFailure->isEmpty())
        texts << *criteriaFailure;
    texts << QStringLiteral("The rest was stored in the profile. Press OK to store again, or "
                            "Cancel to give the profile back what it held before this dialog.");
    return idFailureBox(texts.join(QStringLiteral("\r\n\r\n")));
}

std::optional<QString>
frmReportIDLogic::writeCriteria(std::vector<IdentificationCriterion> criteria)
{
    auto remapped = collectionOf(profile_, criteria);
    if (!remapped) return QString();
    criteria_ = std::move(remapped);
    if (const ServerResult set = storeIdentificationCriteria(profile_, criteria); set.failed())
        return failureText(QString(), set, CallRoute()).trimmed();
    criteriaLoaded_ = std::move(criteria);
    return std::nullopt;
}

std::optional<ui::MessageBoxRequest> frmReportIDLogic::Cancel()
{
    if (!written_ || ok_ || !profile_) return std::nullopt;
    QStringList unrestored;
    QString said;
    const auto failedFor = [&](const QString& what, const ServerResult& result) {
        unrestored.append(what);
        if (said.isEmpty()) said = failureText(QString(), result, CallRoute()).trimmed();
    };
    // Every identifier the profile holds now goes, and those it had when the dialog loaded come
    // back with their own numbers, in their order, which the criteria name them by.
    QStringList stored;
    if (auto names = readReportIdentifierNames(profile_); names.answered() && names.value()) {
        stored = *names.take();
    } else {
        // The identifiers after it could not be taken out: none is put back over them.
        failedFor(QStringLiteral("the report identifiers"), names);
    }
    if (unrestored.isEmpty()) {
        for (const QString& name : stored)
            if (const ServerResult gone = deleteReportIdentifier(profile_, name); gone.failed())
                failedFor(name, gone);
        for (const clsReportID& record : asLoaded_) {
            const auto created = createReportIdentifier(profile_);
            const ReportIdHandle identifier =
                created.answered() ? created.value() : ReportIdHandle();
            if (!identifier) {
                failedFor(record.IDName, created);
                continue;
            }
            if (const ServerResult saved = record.SaveReportID(identifier); saved.failed())
                failedFor(record.IDName, saved);
        }
    }
    if (const ServerResult put =
            writeProfileText(profile_, ProfileText::DataValue, criteriaAsLoaded_);
        put.failed())
        failedFor(QStringLiteral("the report identification criteria"), put);
    if (unrestored.isEmpty()) return std::nullopt;
    QStringList texts;
    texts << QStringLiteral("The profile could not be given back all it held before this "
                            "dialog: %1 could not be put back, and stay as the last OK stored "
                            "them. The report window shows the profile as it is now.")
                 .arg(unrestored.join(QStringLiteral(", ")));
    if (!said.isEmpty()) texts << said;
    return idFailureBox(texts.join(QStringLiteral("\r\n\r\n")));
}

} // namespace desk
