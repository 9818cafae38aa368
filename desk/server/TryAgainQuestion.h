#pragma once
// The question that offers to try a failed store once more ("Add it again?"), asked again
// after every Yes for as long as the store fails. Over a connection that has gone, or a logon
// the server has ended, no later try can succeed: the question ends then, with one box that
// says so and offers OK alone, which the asking loop takes as the user's "no". Every such loop of
// the desk builds its question here.
#include "desk/server/FailureBox.h"
#include "desk/server/Handles.h"
#include "platform/ui/MessageBox.h"

#include <QString>

namespace desk {

// The connections a store goes over (either may be null).
struct StoreConnections {
    qvlink::IReportVersion* report = nullptr;
    qvlink::IClient* logon = nullptr;
};

// The box made for a failed store, and which box it is: the question, or the failure's box
// alone because no later try can succeed.
struct TryAgainBox {
    enum class Offers { TryAgain, Nothing };

    ui::MessageBoxRequest request;
    Offers offers;
    // The failure as the box says it, in its parts, for a window that shows it itself.
    FailureParts failure;

    [[nodiscard]] bool asks() const { return offers == Offers::TryAgain; }
};

// `failure` is the failed store, with its buttons, icon and title; `offer` the question put
// after its box's text ("Add it again?").
[[nodiscard]] TryAgainBox tryAgainQuestion(FailureParts failure, const QString& offer,
                                           const StoreConnections& over);
// The same for a box that says what could not be done and nothing more.
[[nodiscard]] TryAgainBox tryAgainQuestion(const ui::MessageBoxRequest& failure,
                                           const QString& offer, const StoreConnections& over);

} // namespace desk
