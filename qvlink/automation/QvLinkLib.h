#pragma once
// QvLinkLib, the type library of QvLink's automation objects: the library, class and
// interface identifiers, the ProgIDs (QvLinkIds.h), and the dual interfaces with their
// DISPIDs, one header a family. A deliverable that creates or calls QvLink's objects
// includes this header, or only the families it uses, and nothing else of QvLink.
//
// An interface lists the members built so far, in slot order; it grows as its object's
// members are added.
#include "qvlink/automation/QvLinkClient.h"
#include "qvlink/automation/QvLinkDefinitions.h"
#include "qvlink/automation/QvLinkIds.h"
#include "qvlink/automation/QvLinkReport.h"
#include "qvlink/automation/QvLinkSecurity.h"
#include "qvlink/automation/QvLinkUsers.h"
