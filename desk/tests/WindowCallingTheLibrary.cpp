// A window's source that calls QvLink's objects itself: the fence check compiles it with each
// window folder's flags, where it must not build, and with the gateway's, where it must.
#include "qvlink/automation/QvLinkLib.h"

void askTheServerDirectly(qvlink::IClient& client)
{
    static_cast<void>(client.OnEndPage());
}
