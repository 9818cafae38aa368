/*
 * Makes libcurl handles and takes URLs apart with libcurl's own parser. urlHost returns the host
 * in the form isLoopbackHost compares: lower case, no brackets.
 */
#include "platform/mail/Curl.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace mail {

CurlEasy makeCurlEasy()
{
    // Threads arriving together wait here until the one global set-up is done.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    return CurlEasy(curl_easy_init());
}

std::string urlHost(const std::string& url)
{
    CurlUrl handle(curl_url());
    char* host = nullptr;
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(handle.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK)
        return {};
    // libcurl allocated the text, so it is copied before curl_free.
    std::string result(host);
    curl_free(host);
    // "[::1]" becomes "::1", which inet_pton can read.
    if (result.size() >= 2 && result.front() == '[' && result.back() == ']')
        result = result.substr(1, result.size() - 2);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

std::optional<std::string> urlPathText(const std::string& url)
{
    CurlUrl handle(curl_url());
    char* path = nullptr;
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK ||
        curl_url_get(handle.get(), CURLUPART_PATH, &path, CURLU_URLDECODE) != CURLUE_OK)
        return std::nullopt;
    std::string result(path);
    curl_free(path);
    // Only one slash goes: "/%2Ftmp" decodes to "//tmp" and yields "/tmp".
    if (!result.empty() && result.front() == '/') result.erase(0, 1);
    return result;
}

bool isLoopbackHost(const std::string& host)
{
    if (host == "localhost") return true;
    in_addr v4{};
    if (::inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    in6_addr v6{};
    return ::inet_pton(AF_INET6, host.c_str(), &v6) == 1 && IN6_IS_ADDR_LOOPBACK(&v6);
}

} // namespace mail
