/*
 * Checks the translation of errno and resolver failures into Win32 and Winsock numbers, the
 * HRESULT helpers, and that the last error belongs to the thread that set it.
 */
#include "platform/win/Errors.h"
#include "platform/win/HResult.h"
#include "platform/win/LastError.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <netdb.h>
#include <thread>

using namespace win;

TEST(Errors, ErrnoMapsToPlatformNumbers)
{
    // Each errno has two independent translations: ECONNREFUSED is only a general failure in Win32
    // but 10061 for sockets.
    struct Case {
        int err;
        DWORD win32;
        int wsa;
    } cases[] = {
        {ENOENT, ERROR_FILE_NOT_FOUND, WSAEINVAL}, {EACCES, ERROR_ACCESS_DENIED, WSAEACCES},
        {ECONNREFUSED, ERROR_GEN_FAILURE, 10061},  {ECONNRESET, ERROR_GEN_FAILURE, 10054},
        {ETIMEDOUT, ERROR_TIMEOUT, 10060},         {EINVAL, ERROR_INVALID_PARAMETER, 10022},
        {ENOSPC, ERROR_DISK_FULL, WSAENOBUFS},     {EPIPE, ERROR_BROKEN_PIPE, WSAECONNRESET},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(win32ErrorFromErrno(c.err), c.win32) << c.err;
        EXPECT_EQ(wsaErrorFromErrno(c.err), c.wsa) << c.err;
    }
    EXPECT_EQ(wsaErrorFromGai(EAI_NONAME), WSAHOST_NOT_FOUND);
    EXPECT_EQ(wsaErrorFromGai(EAI_AGAIN), WSATRY_AGAIN);
}

TEST(Errors, HresultValues)
{
    EXPECT_EQ(static_cast<std::uint32_t>(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND)), 0x80070002u);
    // Zero must stay S_OK; adding the failure bit and facility 7, as for code 2 above, would turn
    // success into 0x80070000.
    EXPECT_EQ(HRESULT_FROM_WIN32(0), S_OK);
    EXPECT_EQ(static_cast<std::uint32_t>(DISP_E_EXCEPTION), 0x80020009u);
    EXPECT_TRUE(FAILED(E_FAIL));
    EXPECT_TRUE(SUCCEEDED(S_FALSE));
}

TEST(Errors, LastErrorIsPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    // Starts nonzero so that the 0 expected below can only come from the new thread.
    DWORD seen = 1;
    std::thread t([&] {
        seen = GetLastError();
        SetLastError(7);
    });
    t.join();
    EXPECT_EQ(seen, 0u);
    EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}
