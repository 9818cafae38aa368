#pragma once
// Why a read of a stored record brought no answer: the kind's own words where it has them
// ("Unable to get user profile."), and the call that failed, whole, where one did. Either may
// be missing; the box that reports the read joins them, the kind's words first.
#include "desk/server/ServerFailure.h"

#include <QString>

#include <optional>
#include <utility>

namespace desk {

struct ReadFault {
    ReadFault() = default;
    // A fault the kind says in its own words alone.
    ReadFault(QString words) : sentence(std::move(words)) {}
    // A fault of the call alone.
    ReadFault(std::optional<ServerFailure> call) : failure(std::move(call)) {}
    ReadFault(QString words, std::optional<ServerFailure> call)
        : sentence(std::move(words)), failure(std::move(call))
    {
    }

    QString sentence;
    std::optional<ServerFailure> failure;

    // The kind's words, then what the library said of the failed call, as a box's first
    // paragraphs say them; "" when neither says anything.
    [[nodiscard]] QString text() const
    {
        const QString said = failure ? failure->said() : QString();
        if (said.isEmpty()) return sentence;
        if (sentence.isEmpty()) return said;
        return sentence + QStringLiteral("\r\n\r\n") + said;
    }
};

} // namespace desk
