#pragma once
// Owners of libcurl handles, and the one process-wide curl_global_init.
#include <curl/curl.h>

#include <memory>
#include <optional>
#include <string>

namespace mail {

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;

struct CurlListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlList = std::unique_ptr<curl_slist, CurlListDeleter>;

struct CurlUrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
using CurlUrl = std::unique_ptr<CURLU, CurlUrlDeleter>;

// A new easy handle (global set-up done once); null when libcurl cannot make one.
CurlEasy makeCurlEasy();

// The host part of `url`, lower-cased and without brackets; empty when it cannot be read.
std::string urlHost(const std::string& url);

// The path of `url` after its leading "/", its escapes decoded; nothing when it cannot be
// read.
std::optional<std::string> urlPathText(const std::string& url);

// True for "localhost" and the loopback addresses 127.0.0.0/8 and ::1.
bool isLoopbackHost(const std::string& host);

} // namespace mail
