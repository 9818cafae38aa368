#include "platform/svc/ServiceRecord.h"

#include "platform/win/Errors.h"
#include "platform/win/Hive.h"
#include "platform/win/LastError.h"
#include "platform/win/Registry.h"

#include <sys/random.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace svc {

namespace {

constexpr const char* kServicesKey = "SYSTEM\\CurrentControlSet\\Services";

std::string keyOf(const std::string& name)
{
    return std::string(kServicesKey) + "\\" + name;
}

// The texts of a string value (a list, or one text); a number or bytes hold none, rather
// than a program named by a number's bytes. One text holding a NUL holds none either: split
// there, its parts would be read as a program and its arguments nobody stored.
std::vector<std::string> multiString(const win::RegValue& value)
{
    std::vector<std::string> items;
    if (value.type == win::REG_SZ || value.type == win::REG_EXPAND_SZ) {
        std::optional<std::string> text = win::storedString(value.data);
        if (text && !text->empty()) items.push_back(std::move(*text));
        return items;
    }
    if (value.type != win::REG_MULTI_SZ) return items;
    std::string current;
    for (const char c : value.data) {
        if (c != '\0') {
            current += c;
        } else if (!current.empty()) {
            items.push_back(std::move(current));
            current.clear();
        }
    }
    if (!current.empty()) items.push_back(std::move(current));
    return items;
}

// The list as one value, or nothing when it cannot be read back whole: an empty item is
// a bare NUL, which ends the list, and a NUL inside an item splits it in two.
std::optional<std::string> multiStringData(const std::vector<std::string>& items)
{
    std::string data;
    for (const std::string& item : items) {
        if (item.empty() || item.find('\0') != std::string::npos) return std::nullopt;
        data += item;
        data += '\0';
    }
    data += '\0';
    return data;
}

// Whether the record under the services key named `name` is the one of `identity`; a
// record written without one matches only an empty identity.
bool sameRecord(const win::HiveKey& record, const std::string& identity)
{
    const win::HiveValue* value = record.findValue("Identity");
    const std::optional<std::string> stored =
        value && value->type == win::REG_SZ ? win::storedString(value->data) : std::nullopt;
    return stored.value_or(std::string()) == identity;
}

// Changes the record of `name` and `identity` under the writer's lock: what was checked
// is what is changed, whatever another process did in between.
win::DWORD changeSameRecord(const std::string& name, const std::string& identity,
                            const std::function<win::LONG(win::HiveKey& services)>& change)
{
    win::RegTransaction transaction(win::HKEY_LOCAL_MACHINE);
    transaction.edit(kServicesKey, [&](win::HiveKey& services, bool& changed) {
        const win::HiveKey* record = services.findSubKey(name);
        if (record == nullptr || !sameRecord(*record, identity))
            return static_cast<win::LONG>(win::ERROR_SERVICE_DOES_NOT_EXIST);
        changed = true;
        return change(services);
    });
    const win::LONG rc = transaction.commit();
    return static_cast<win::DWORD>(rc == static_cast<win::LONG>(win::ERROR_FILE_NOT_FOUND)
                                       ? static_cast<win::LONG>(win::ERROR_SERVICE_DOES_NOT_EXIST)
                                       : rc);
}

} // namespace

bool isValidServiceName(const std::string& name)
{
    if (name.empty() || name.size() > 256) return false;
    for (const char c : name)
        if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

std::optional<ServiceRecord> readServiceRecord(const std::string& name)
{
    if (!isValidServiceName(name)) {
        win::SetLastError(win::ERROR_INVALID_NAME);
        return std::nullopt;
    }
    win::RegKey key;
    if (const win::LONG rc = key.open(win::HKEY_LOCAL_MACHINE, keyOf(name)); rc != 0) {
        win::SetLastError(rc == static_cast<win::LONG>(win::ERROR_FILE_NOT_FOUND)
                              ? win::ERROR_SERVICE_DOES_NOT_EXIST
                              : static_cast<win::DWORD>(rc));
        return std::nullopt;
    }
    ServiceRecord record;
    record.name = name;
    (void)key.getString("DisplayName", record.displayName);
    win::RegValue value;
    if (key.getValue("ImagePath", value) == 0) record.program = multiString(value);
    if (key.getValue("DependOnService", value) == 0) record.dependencies = multiString(value);
    (void)key.getDword("Type", record.type);
    (void)key.getDword("Start", record.startType);
    (void)key.getDword("ErrorControl", record.errorControl);
    (void)key.getString("ObjectName", record.account);
    win::DWORD mark = 0;
    record.markedForDelete = key.getDword("DeleteFlag", mark) == 0 && mark != 0;
    (void)key.getString("Identity", record.identity);
    return record;
}

std::string newServiceIdentity()
{
    std::array<unsigned char, 16> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    // Without the system's random bytes the time and the process still tell two installs
    // apart.
    if (got < bytes.size()) {
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        const auto pid = static_cast<std::uint64_t>(::getpid());
        for (std::size_t i = 0; i < 8; ++i) {
            bytes[i] = static_cast<unsigned char>(now >> (8 * i));
            bytes[8 + i] = static_cast<unsigned char>(pid >> (8 * i));
        }
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

namespace {

// As readServiceRecord reads the mark: a number other than 0.
bool markedForDelete(const win::HiveKey& record)
{
    const win::HiveValue* mark = record.findValue("DeleteFlag");
    return mark && mark->type == win::REG_DWORD && mark->data != win::dwordData(0);
}

} // namespace

win::DWORD writeServiceRecord(const ServiceRecord& record)
{
    const std::optional<std::string> program = multiStringData(record.program);
    const std::optional<std::string> dependencies = multiStringData(record.dependencies);
    // A NUL in a text value would end it there as it is read back.
    if (!program || !dependencies || record.displayName.find('\0') != std::string::npos)
        return win::ERROR_INVALID_PARAMETER;
    // Whether the name is free is settled under the writer's lock, in the same write as the
    // record: of two programs installing one service at once, one stores its record and the
    // other is told the service exists, never both told it was made with one record lost.
    win::RegTransaction transaction(win::HKEY_LOCAL_MACHINE);
    transaction.createKey(kServicesKey);
    transaction.edit(kServicesKey, [&](win::HiveKey& services, bool& changed) {
        if (const win::HiveKey* existing = services.findSubKey(record.name))
            return static_cast<win::LONG>(markedForDelete(*existing)
                                              ? win::ERROR_SERVICE_MARKED_FOR_DELETE
                                              : win::ERROR_SERVICE_EXISTS);
        win::HiveKey& key = services.subKey(record.name);
        changed = true;
        const struct {
            const char* name;
            win::DWORD type;
            std::string data;
        } values[] = {
            {"DisplayName", win::REG_SZ, record.displayName},
            {"ImagePath", win::REG_MULTI_SZ, *program},
            {"Type", win::REG_DWORD, win::dwordData(record.type)},
            {"Start", win::REG_DWORD, win::dwordData(record.startType)},
            {"ErrorControl", win::REG_DWORD, win::dwordData(record.errorControl)},
            {"DependOnService", win::REG_MULTI_SZ, *dependencies},
            {"ObjectName", win::REG_SZ, record.account},
            {"Identity", win::REG_SZ, record.identity},
        };
        for (const auto& value : values)
            if (const win::LONG rc =
                    win::storeValue(key, value.name, value.type, value.data, changed);
                rc != win::ERROR_SUCCESS)
                return rc;
        if (record.markedForDelete)
            return win::storeValue(key, "DeleteFlag", win::REG_DWORD, win::dwordData(1), changed);
        return static_cast<win::LONG>(win::ERROR_SUCCESS);
    });
    return static_cast<win::DWORD>(transaction.commit());
}

win::DWORD markServiceForDelete(const std::string& name, const std::string& identity)
{
    return changeSameRecord(name, identity, [&name](win::HiveKey& services) {
        bool changed = false;
        return win::storeValue(*services.findSubKey(name), "DeleteFlag", win::REG_DWORD,
                               win::dwordData(1), changed);
    });
}

win::DWORD deleteServiceRecord(const std::string& name, const std::string& identity)
{
    return changeSameRecord(name, identity, [&name](win::HiveKey& services) {
        return static_cast<win::LONG>(services.removeSubKey(name) ? win::ERROR_SUCCESS
                                                                  : win::ERROR_FILE_NOT_FOUND);
    });
}

} // namespace svc
