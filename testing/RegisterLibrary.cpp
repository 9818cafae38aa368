/*
 * Loads a shared library, calls one of its registration exports and turns the outcome into an
 * assertion result. Both public registration functions go through runExport, whose LoadedLibrary
 * closes the library on return; classesValue then lets a test look at the registry.
 */
#include "testing/RegisterLibrary.h"

#include "platform/win/HResult.h"
#include "platform/win/Registry.h"

#include <dlfcn.h>

#include <cstdio>

namespace qvtest {

namespace {

::testing::AssertionResult runExport(const std::string& path, const char* name)
{
    const LoadedLibrary library(path);
    if (!library) return ::testing::AssertionFailure() << library.error();
    const auto entry = library.function<win::HRESULT()>(name);
    if (!entry) return ::testing::AssertionFailure() << path << " does not export " << name;
    const win::HRESULT hr = entry();
    // Only S_OK passes; another success code such as 1 is reported as 0x00000001.
    if (hr == win::S_OK) return ::testing::AssertionSuccess();
    char code[16];
    std::snprintf(code, sizeof code, "0x%08X", static_cast<unsigned>(hr));
    return ::testing::AssertionFailure() << name << " of " << path << " answered " << code;
}

} // namespace

LoadedLibrary::LoadedLibrary(const std::string& path)
    : handle_(::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL))
{
    if (handle_) return;
    // dlerror's text may be overwritten by later loader calls, so it is copied into error_ at
    // once.
    const char* message = ::dlerror();
    error_ = message ? message : "cannot load " + path;
}

void LoadedLibrary::Close::operator()(void* handle) const
{
    ::dlclose(handle);
}

void* LoadedLibrary::symbol(const char* name) const
{
    // The null check matters: glibc takes a null handle as RTLD_DEFAULT and would search the
    // libraries already loaded in the process.
    return handle_ ? ::dlsym(handle_.get(), name) : nullptr;
}

::testing::AssertionResult registerLibrary(const std::string& path)
{
    return runExport(path, "DllRegisterServer");
}

::testing::AssertionResult unregisterLibrary(const std::string& path)
{
    return runExport(path, "DllUnregisterServer");
}

std::string classesValue(const std::string& subKey, const std::string& name)
{
    win::RegKey key;
    std::string value;
    if (key.open(win::HKEY_CLASSES_ROOT, subKey) != win::ERROR_SUCCESS) return "<no key>";
    if (key.getString(name, value) != win::ERROR_SUCCESS) return "<no value>";
    return value;
}

} // namespace qvtest
