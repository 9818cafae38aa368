#pragma once
// One index definition as the index definition dialogs edit it: its name, type and
// security flag and the records of its fields and test fields. It is loaded from a report
// profile object and written back into it; nothing reaches the server until the profile's
// owner stores the profile.
#include "desk/indexdefs/NamedCollection.h"
#include "desk/indexdefs/clsIndexField.h"
#include "desk/indexdefs/clsIndexTestField.h"
#include "desk/server/Handles.h"
#include "platform/com/ComPtr.h"
#include "qvlink/automation/QvLinkLib.h"

#include <QString>

namespace desk {

class clsIndexDef {
public:
    // Matched with the profile's definitions exactly, letter case included.
    QString IndexName;
    // "P" or "D".
    QString Level;
    bool SecurityIndex = false;

    // Filed under each field's FieldName; lookups ignore case.
    [[nodiscard]] NamedCollection<clsIndexField>& IndexFields() { return fields_; }
    [[nodiscard]] const NamedCollection<clsIndexField>& IndexFields() const { return fields_; }
    [[nodiscard]] NamedCollection<clsIndexTestField>& IndexTestFields() { return testFields_; }
    [[nodiscard]] const NamedCollection<clsIndexTestField>& IndexTestFields() const
    {
        return testFields_;
    }

    // Makes this record a copy of the source that shares no field record with it; adds to
    // the collections, so copy into a fresh record.
    void Copy(const clsIndexDef& source);
    // Loads the profile's definition named IndexName; false, loading nothing, for an empty
    // name or one the profile does not hold.
    [[nodiscard]] bool Initialize(qvlink::IReportProfile& profile);
    [[nodiscard]] bool Initialize(const ReportProfileHandle& profile);
    // Creates the definition in the profile and writes the record into it; false, writing
    // nothing, when the profile refuses a new definition or the record holds more fields or
    // test fields than a definition takes.
    [[nodiscard]] bool Add(qvlink::IReportProfile& profile);
    [[nodiscard]] bool Add(const ReportProfileHandle& profile);
    // Writes the record into the profile's definition named IndexName; false when there is
    // none, when the record holds more than a definition takes (nothing written then), or
    // when a field could not be written.
    [[nodiscard]] bool Update(qvlink::IReportProfile& profile);
    // Whether a definition takes as many fields and test fields as the record holds.
    [[nodiscard]] bool withinLimits() const;

private:
    [[nodiscard]] com::ComPtr<qvlink::IIndexDef>
    FindDefinition(qvlink::IReportProfile& profile) const;
    [[nodiscard]] bool WriteDefinition(qvlink::IIndexDef& definition) const;

    NamedCollection<clsIndexField> fields_;
    NamedCollection<clsIndexTestField> testFields_;
};

} // namespace desk
