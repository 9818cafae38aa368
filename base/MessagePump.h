#pragma once
// The one message pump of the library: waits that may last call it between their checks
// so that the caller's windows, timers and queued calls keep running meanwhile.
namespace qvbase {

// Handles the events waiting for the calling thread when it runs the application's event
// loop; nothing on other threads or in programs without an application object. A quit
// asked for meanwhile stays with the loop that runs, which sees it when the wait returns.
void PumpWaitingMessages();

} // namespace qvbase
