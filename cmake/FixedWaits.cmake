# Every fixed wait (a sleep for a time) left in test code, "file call count: reason". Each
# is sound: it paces what the behaviour needs, or it is the poll of a condition of its own.
# The test architecture.FixedWaits (cmake/CheckFixedWaits.cmake) fails on a fixed wait
# without a row, and on a row whose file holds another count of that call.
set(QV_FIXED_WAITS
  # The poll of the one bounded wait on a condition.
  "testing/Eventually.h sleep_for 1: the pause between two looks at the condition"
  # Peers that answer late or slowly on purpose: the behaviour under test is the client's
  # answer to the delay (a time limit, a progress reply, a trickle that never stalls).
  "testserver/Connection.cpp sleep_for 3: a reply's frame delayed as scripted, a header sent a byte at a time, a delay fault"
  "testserver/Connection.cpp sleep_until 1: the rest of a scripted pause between frames once a byte other than a cancel came"
  "qvlink/core/tests/TransportTest.cpp sleep_for 1: a peer that sends progress replies apart and never the answer"
  "platform/mail/tests/SmtpTransportTest.cpp sleep_for 1: a server that greets a line at a time, never ending its greeting"
  "platform/mail/tests/HttpDownloadTest.cpp sleep_for 1: a server that trickles a byte at a time, past the total limit"
  "testing/HttpFileServer.cpp sleep_for 1: an answer trickled a byte at a time, for a download that must wait for it"
  # Programs and workers that are slow or late on purpose; no test waits on the time.
  "platform/svc/tests/TestService.cpp sleep_for 1: a service process that stays after its stop report"
  "base/tests/ServiceProgram.cpp sleep_for 1: a service that takes long to listen or to mark itself running, by setting"
  # Polls of a condition in a helper program, a shell script or the worker under test,
  # where the test's own bounded wait cannot run.
  "base/tests/CRunProgramTest.cpp sleep_for 3: workers that poll their stop flag and their gate, as a thread object's worker does"
  "base/tests/CServAppTest.cpp sleep_for 1: a service worker that polls until it is released"
  "base/tests/RunProbe.cpp sleep_for 1: a started program that polls until its gate file exists"
  "testing/StubReaderMain.cpp sleep_for 1: a stand-in reader's loop, which takes typed text and looks for its end"
  "platform/mail/tests/MailHandOffTest.cpp sleep 2: composer scripts that poll until the test is done with them"
  "testing/xvfb-fixture sleep 3: bounded polls for a process's end, the X server's number and the window manager"
  "testing/xvfb-fixture-test sleep 2: a bounded poll for the other X server's number, and a fake X server that stays"
)
