#pragma once
// The errors automation members raise as error information, with their texts and
// HRESULTs. Precondition and calling-sequence errors carry the library's own codes; the
// other texts are raised with DISP_E_EXCEPTION.
#include "qvlink/automation/ErrorCode.h"
#include "qvlink/automation/ObjectIdentity.h"

#include "platform/com/Types.h"

#include <string_view>

namespace qvlink {

struct MemberError {
    std::string_view text;
    com::HRESULT hr;
    // Texts of the library's string table are raised with the interface's IID, literal
    // texts with GUID_NULL.
    bool resource;
    // Set as the error information's help context: what a caller acts on.
    ErrorCode code;
};

inline constexpr com::HRESULT kHrNotInitialized = -1002;
inline constexpr com::HRESULT kHrNotLoggedOn = -1003;
inline constexpr com::HRESULT kHrInvalidSequence = -1004;

// An unbound object whose members need the wrapped object (session-wide lists).
inline constexpr MemberError kNotInitialized{"Object has not been initialized.", kHrNotInitialized,
                                             true, ErrorCode::Checked};
// The same for the wrappers of definitions and of a profile's or group's lists.
inline constexpr MemberError kNotInitializedWrapper{"Object has not been initialized.",
                                                    kHrNotLoggedOn, true, ErrorCode::Checked};
inline constexpr MemberError kNotLoggedOn{"User not logged on", kHrNotLoggedOn, true,
                                          ErrorCode::Checked};
// GetNext / GetPrev before a successful GetFirst / GetLast / GoTo.
inline constexpr MemberError kInvalidSequence{"Invalid calling sequence", kHrInvalidSequence, true,
                                              ErrorCode::Checked};
// The same in the objects that keep a group or profile member list.
inline constexpr MemberError kInvalidSequenceInMemberLists{
    "Invalid calling sequence", kHrNotLoggedOn, true, ErrorCode::Checked};
inline constexpr MemberError kNoServersFound{"No servers found", 0, false, ErrorCode::Checked};
// The machine settings that hold the server registrations could not be read: no list,
// which a caller would otherwise take for "no servers registered".
inline constexpr MemberError kServerListUnreadable{
    "The server registrations could not be read from the machine settings", 0, false,
    ErrorCode::Checked};
inline constexpr MemberError kCannotFindServer{"Cannot find server", 0, false, ErrorCode::Checked};
// A page of a list the server did not send (the connection failed): told apart from the
// list's end, which a caller would take for an empty list.
inline constexpr MemberError kListNotReceived{"The server did not send the list", 0, false,
                                              ErrorCode::NotReceived};
// The same list, read by a store before it sends: the store was never sent.
inline constexpr MemberError kListBeforeStoreNotReceived{"The server did not send the list", 0,
                                                         false, ErrorCode::NotSent};
// A lookup, a definition or a file whose request got no answer (the connection failed,
// or the reply was cut short): no "not found", which a caller would take for the server's
// word. A refusal of such a request is told by the status -1 instead: the protocol does
// not tell "not there" from "refused" there, and a caller confirms through a list.
inline constexpr MemberError kNotAnswered{"The server did not answer", 0, false,
                                          ErrorCode::NotAnswered};
// A store whose request was never sent, an earlier request having lost the connection: told
// apart from one sent and never answered, which the server may have made all the same.
inline constexpr MemberError kNotSent{
    "The change was not sent: the connection to the server had already been lost.", 0, false,
    ErrorCode::NotSent};
// A file that could not be placed in the cache directory: no cache directory, no room or a
// folder in its place, no free name, or a download that did not hold what it announced. A
// request that got no answer is kNotAnswered, and a refusal kFileRefused: neither is the
// cache directory's fault.
inline constexpr MemberError kFileNotFetched{
    "The file could not be fetched into the cache directory", 0, false, ErrorCode::NotReceived};
// The server refused a file it was asked for (a form overlay, or the download of a PDF
// file or of an attachment it had made). The server's status is left out: a user can do
// nothing with its number, and the error's code already says the file was refused.
inline constexpr MemberError kFileRefused{"The server refused the file", 0, false,
                                          ErrorCode::Refused};
// The server refused to build an e-mail attachment.
inline constexpr MemberError kAttachmentRefused{"The server did not make the attachment file", 0,
                                                false, ErrorCode::Refused};
// A page of a report version whose request got no answer: no page past the end.
inline constexpr MemberError kPageNotReceived{"The server did not send the page", 0, false,
                                              ErrorCode::NotReceived};
// A page's note whose request got no answer: no "the page has no note".
inline constexpr MemberError kNoteNotReceived{"The server did not send the page's note", 0, false,
                                              ErrorCode::NotReceived};
// A page's note the server answered with a refusal (no right to view notes, a page withheld
// from the user): said as refused, which the user can act on, not as a connection that failed.
inline constexpr MemberError kNoteRefused{"The server refused the page's note", 0, false,
                                          ErrorCode::Refused};
// The user's rights on a report version that did not come when it opened (refused, no
// answer, or a reply that could not be read): no word that the user has none of them.
inline constexpr MemberError kRightsNotReceived{
    "The server did not send your rights on this report version", 0, false, ErrorCode::NotReceived};
// Whether a version is stored as PDF, when the server did not say (refused, no answer, or
// a reply that could not be read): no word that it is not.
inline constexpr MemberError kPdfKindNotReceived{
    "The server did not say whether this report version is a PDF document", 0, false,
    ErrorCode::NotReceived};
// A text search whose request got no answer: no search that found nothing.
inline constexpr MemberError kSearchNotAnswered{"The server did not answer the text search", 0,
                                                false, ErrorCode::NotAnswered};
// A list the server answered with a refusal, or with a reply that could not be read: no
// answer that the list holds nothing.
inline constexpr MemberError kListNotRead{"The list could not be read", 0, false,
                                          ErrorCode::Refused};

// Sets the error information (its help context the error's code) and returns the error's
// HRESULT (DISP_E_EXCEPTION when it has none of its own).
com::HRESULT raise(const ObjectIdentity& who, const MemberError& error);

// `error`, told for a request that got no answer; where the reply came in part (`cut`),
// with the code that says it was cut short (its text is the same: for the
// caller, both are a connection lost under a request it sent).
[[nodiscard]] constexpr MemberError cutWhere(MemberError error, bool cut)
{
    if (cut) error.code = ErrorCode::CutShort;
    return error;
}
// Raises `error` so, for the last request of `connection`.
template <class Connection>
com::HRESULT raiseUnanswered(const ObjectIdentity& who, const Connection& connection,
                             const MemberError& error)
{
    return raise(who, cutWhere(error, connection.LastReplyCut()));
}

} // namespace qvlink
