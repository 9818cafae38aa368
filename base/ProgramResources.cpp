/*
 * Keeps two mutex-guarded maps in one function-local static, so the tables are built on first use,
 * even when that comes from another static's initialiser. Setting a key again replaces its value,
 * and readers copy the text out while the lock is held.
 */
#include "base/ProgramResources.h"

#include <map>
#include <mutex>

namespace qvbase {

namespace {

struct Resources {
    std::mutex mutex;
    std::map<unsigned, std::string> strings;
    std::map<std::string, std::string> version;
};

Resources& resources()
{
    static Resources table;
    return table;
}

} // namespace

void SetStringResource(unsigned id, std::string text)
{
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    r.strings[id] = std::move(text);
}

bool LoadStringResource(unsigned id, std::string& text)
{
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    const auto found = r.strings.find(id);
    // A stored text may itself be empty; the returned flag tells that from a missing id.
    text = found != r.strings.end() ? found->second : std::string();
    return found != r.strings.end();
}

void SetVersionResource(std::string key, std::string value)
{
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    r.version[std::move(key)] = std::move(value);
}

std::string VersionResourceValue(const std::string& key)
{
    Resources& r = resources();
    std::lock_guard lock(r.mutex);
    const auto found = r.version.find(key);
    return found != r.version.end() ? found->second : std::string();
}

} // namespace qvbase
