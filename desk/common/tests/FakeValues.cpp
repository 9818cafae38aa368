#include "desk/common/tests/FakeValues.h"

#include "desk/server/AutomationText.h"
#include "desk/common/Registry.h"
#include "platform/win/ProgramCacheFolder.h"

#include <QFile>
#include <QFileInfo>

namespace desk::test {

namespace {

// The VARIANT is cleared first, as an out-parameter the caller passes in holds a value.
void replace(com::VARIANT* out, com::Variant value)
{
    (void)value.detach(out);
}

} // namespace

QString bstrText(com::BSTR value)
{
    const std::u16string_view view = com::bstrView(value);
    return QString::fromUtf16(view.data(), static_cast<qsizetype>(view.size()));
}

QString cacheNameOf(const QString& file)
{
    // Read quietly: a fake without a cache directory names the file alone, and shows no box.
    QString cache;
    if (!Registry::ReadRegString(win::HKEY_LOCAL_MACHINE, Registry::kMachineKey, "CacheRes",
                                 cache) ||
        !QFileInfo(cache).isDir())
        return file;
    const auto folder = win::programCacheFolder(QFile::encodeName(cache).toStdString());
    if (!folder) return file;
    return QFileInfo(QFile::decodeName(QByteArray::fromStdString(*folder))).fileName() + u'/' +
           file;
}

com::HRESULT giveText(com::BSTR* out, const QString& value)
{
    *out = toBstr(value).detach();
    return win::S_OK;
}

com::HRESULT giveText(com::BSTR* out, std::u16string_view value)
{
    *out = com::Bstr(value).detach();
    return win::S_OK;
}

com::HRESULT giveNumber(std::int32_t* out, std::int32_t value)
{
    *out = value;
    return win::S_OK;
}

void put(com::VARIANT* out, const QString& value)
{
    // As a server's text reaches the desk: copied as it is (what the desk sends is what
    // gets composed on the way).
    replace(out, com::Variant(com::Bstr(
                     std::u16string_view(reinterpret_cast<const char16_t*>(value.constData()),
                                         static_cast<std::size_t>(value.size())))));
}

void put(com::VARIANT* out, std::int32_t value)
{
    replace(out, com::Variant(value));
}

void put(com::VARIANT* out, com::IDispatch* object)
{
    replace(out, com::Variant(object));
}

} // namespace desk::test
