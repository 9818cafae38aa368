#include "base/CQVRegistry.h"

#include "base/RegistryText.h"
#include "platform/win/Hive.h"

#include <charconv>
#include <iterator>
#include <optional>
#include <system_error>
#include <vector>

namespace qvbase {

namespace {

constexpr int kBufferSize = 260;

// A setting's number read whole: a sign and decimal digits with blanks around them, within an
// int. Anything else ("12ab", "1.5", a number past an int) is no number, where reading up to
// the first odd character or stopping at the int's limit would take it for another one.
std::optional<int> decimalValue(const std::string& text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    std::size_t first = 0, end = text.size();
    while (first < end && blank(text[first]))
        ++first;
    while (end > first && blank(text[end - 1]))
        --end;
    if (first < end && text[first] == '+') ++first;
    int value = 0;
    const auto [at, error] = std::from_chars(text.data() + first, text.data() + end, value);
    if (first == end || error != std::errc() || at != text.data() + end) return std::nullopt;
    return value;
}

void setNumber(int value, int& number, std::string& text)
{
    number = value;
    text = std::to_string(value);
}

} // namespace

CQVRegistry::CQVRegistry(int load)
{
    if (load) (void)LoadRegistry();
}

void CQVRegistry::MakeQuivraKey(std::string& key)
{
    key = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\";
}

void CQVRegistry::MakeLogKey(std::string& key)
{
    key = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\MessageServer\\Logger\\";
}

void CQVRegistry::MakeLpdKey(std::string& key)
{
    key = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\QVLPD\\";
}

void CQVRegistry::MakeLogonProcessKey(std::string& key)
{
    key = "SOFTWARE\\Velmora\\VOXMERE\\Quivra\\Logon Process\\";
}

int CQVRegistry::LoadStringValue(win::HKEY key, const char* name, std::string& target,
                                 int /*bufferSize*/)
{
    return readRegistryText(key, name, target) ? 1 : 0;
}

int CQVRegistry::LoadRegistry()
{
    int result = 1;
    std::string path;
    win::RegKey key;

    MakeQuivraKey(path);
    if (key.open(win::HKEY_LOCAL_MACHINE, path, win::KEY_READ) == win::ERROR_SUCCESS) {
        LoadStringValue(key.get(), "Annotate Dir", m_annotateDir, kBufferSize);
        LoadStringValue(key.get(), "Resource Dir", m_resourceDir, kBufferSize);
        LoadStringValue(key.get(), "Import Dir", m_importDir, kBufferSize);
        LoadStringValue(key.get(), "Execute Dir", m_executeDir, kBufferSize);
        LoadStringValue(key.get(), "Pdf Cache Dir", m_pdfCacheDir, kBufferSize);
        LoadStringValue(key.get(), "QVHOME", m_qvHome, kBufferSize);
        LoadStringValue(key.get(), "Pdf Converter", m_pdfConverter, kBufferSize);
        key.close();
    } else {
        result = 0;
    }

    MakeLogKey(path);
    if (key.open(win::HKEY_LOCAL_MACHINE, path, win::KEY_READ) == win::ERROR_SUCCESS) {
        LoadStringValue(key.get(), "Path", m_logDir, kBufferSize);
        key.close();
    } else {
        result = 0;
    }

    MakeLpdKey(path);
    if (key.open(win::HKEY_LOCAL_MACHINE, path, win::KEY_READ) == win::ERROR_SUCCESS) {
        struct {
            const char* name;
            std::string& text;
            int& number;
        } lpd[] = {{"LPD Port", m_lpdPortText, m_lpdPort},
                   {"LPD Timeout", m_lpdTimeoutText, m_lpdTimeout},
                   {"LPD Max Log", m_lpdMaxLogText, m_lpdMaxLogSize},
                   {"LPD Trunc Log", m_lpdTruncLogText, m_lpdTruncLogSize}};
        for (std::size_t i = 0; i < std::size(lpd); ++i) {
            if (!LoadStringValue(key.get(), lpd[i].name, lpd[i].text, kBufferSize)) continue;
            // A text that is no whole number leaves the number at 0 and the text as stored.
            lpd[i].number = decimalValue(lpd[i].text).value_or(0);
            m_lpdSet &= ~(1u << i);
        }
        key.close();
    } else {
        result = 0;
    }
    return result;
}

void CQVRegistry::SaveRegistry()
{
    std::string path;
    MakeLpdKey(path);
    win::RegKey key;
    if (key.open(win::HKEY_LOCAL_MACHINE, path, win::KEY_WRITE) != win::ERROR_SUCCESS &&
        key.create(win::HKEY_LOCAL_MACHINE, path, win::KEY_WRITE) != win::ERROR_SUCCESS)
        return;
    // The four values are one change of the settings file, made under its lock: two programs
    // saving at once leave the values of one of them, never a mix. A value this object did not
    // change keeps what the key holds (another program's save, or a number this object could
    // not read as text); only one the key lacks is written from here.
    struct Value {
        const char* name;
        std::string text;
        bool set;
    };
    const std::vector<Value> values{{"LPD Port", m_lpdPortText, (m_lpdSet & 1u) != 0},
                                    {"LPD Timeout", m_lpdTimeoutText, (m_lpdSet & 2u) != 0},
                                    {"LPD Max Log", m_lpdMaxLogText, (m_lpdSet & 4u) != 0},
                                    {"LPD Trunc Log", m_lpdTruncLogText, (m_lpdSet & 8u) != 0}};
    win::RegTransaction change(key.get());
    change.edit("", [values](win::HiveKey& lpd, bool& changed) {
        for (const Value& v : values)
            if (v.set || !lpd.findValue(v.name))
                changed = lpd.setValue(v.name, win::REG_SZ, v.text + '\0') || changed;
        return win::LONG(win::ERROR_SUCCESS);
    });
    if (change.commit() == win::ERROR_SUCCESS) m_lpdSet = 0;
}

char CQVRegistry::GetShowLogon()
{
    std::string path;
    MakeLogonProcessKey(path);
    win::RegKey key;
    if (key.open(win::HKEY_LOCAL_MACHINE, path, win::KEY_READ) != win::ERROR_SUCCESS) return 0;
    // The value's type is not looked at: four bytes that read as the number 1 are a yes.
    win::BYTE data[4] = {};
    win::DWORD size = sizeof data;
    if (win::RegQueryValueEx(key.get(), "DisplayLogon", nullptr, data, &size) != win::ERROR_SUCCESS)
        return 0;
    win::DWORD value =
        data[0] | data[1] << 8 | data[2] << 16 | static_cast<win::DWORD>(data[3]) << 24;
    return value == 1 ? 1 : 0;
}

void CQVRegistry::SetLpdPort(int port)
{
    setNumber(port, m_lpdPort, m_lpdPortText);
    m_lpdSet |= 1u;
}

void CQVRegistry::SetLpdTimeout(int timeout)
{
    setNumber(timeout, m_lpdTimeout, m_lpdTimeoutText);
    m_lpdSet |= 2u;
}

void CQVRegistry::SetLpdMaxLogSize(int size)
{
    setNumber(size, m_lpdMaxLogSize, m_lpdMaxLogText);
    m_lpdSet |= 4u;
}

void CQVRegistry::SetLpdTruncLogSize(int size)
{
    setNumber(size, m_lpdTruncLogSize, m_lpdTruncLogText);
    m_lpdSet |= 8u;
}

} // namespace qvbase
