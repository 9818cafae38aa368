#pragma once
// A master index definition's reads and writes for its properties and its prompts dialog:
// the count of its master fields, and the master fields' prompts with the report index
// fields that label them.
#include "desk/server/ServerResult.h"
#include "desk/server/Handles.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace desk {

class clsServer;

// The number of master fields of the master index of that name, over the logon; a read that
// failed, or a definition not handed out, is the result's failure, never a count of 0.
[[nodiscard]] ServerValue<std::int32_t> masterIndexFieldCount(const clsServer& server,
                                                              const QString& name);

// One master field's prompt, labelled with the report index field of its order number.
struct MasterIndexPrompt {
    QString index;
    QString prompt;
    std::int32_t orderNumber = 0;
};

// The master fields' prompts in the definition's order, each labelled from the index
// definition. What could not be read says which part: the master fields (also none), or the
// labels and prompts (also a master field no index field labels); nothing is read then.
struct MasterIndexPromptsRead {
    enum class Unread { None, MasterFields, IndexFields };
    Unread unread = Unread::None;
    QString name;
    std::vector<MasterIndexPrompt> prompts;
};
[[nodiscard]] MasterIndexPromptsRead readMasterIndexPrompts(const MasterIndexDefHandle& definition,
                                                            const IndexDefHandle& indexDef);

// Writes each prompt into the master field of its order number: every field is found before
// any is written, and a prompt the definition refuses puts back the ones written before it,
// so that the definition holds every prompt or none.
struct MasterIndexPromptsWritten {
    // A master field could not be found or read: nothing was written.
    bool found = true;
    // The write the definition refused; nothing when every prompt was written.
    std::optional<ServerResult> refused;
    // False when, after a refusal, the prompts written before it could not all be put back.
    bool putBack = true;
};
[[nodiscard]] MasterIndexPromptsWritten
writeMasterIndexPrompts(const MasterIndexDefHandle& definition,
                        const std::vector<MasterIndexPrompt>& prompts);

} // namespace desk
