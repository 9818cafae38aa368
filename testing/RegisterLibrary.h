#pragma once
// Built automation libraries in tests: loaded for the test, and registered into the
// registry the test points at (TempRegistry.h) as the installer's registration would.
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace qvtest {

// A shared library loaded with dlopen (RTLD_NOW | RTLD_LOCAL), closed when the object
// goes.
class LoadedLibrary {
public:
    explicit LoadedLibrary(const std::string& path);

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // The loader's message when the library could not be loaded.
    const std::string& error() const { return error_; }
    // An exported function, or null when the library has no such export.
    template <class F> F* function(const char* name) const
    {
        return reinterpret_cast<F*>(symbol(name));
    }

private:
    struct Close {
        void operator()(void* handle) const;
    };

    void* symbol(const char* name) const;

    std::unique_ptr<void, Close> handle_;
    std::string error_;
};

// Loads the library at `path`, runs its DllRegisterServer and unloads it again; objects
// made afterwards load it by their class key. Fails saying what went wrong: the load (with
// the loader's message), a missing export, or the HRESULT the export answered.
[[nodiscard]] ::testing::AssertionResult registerLibrary(const std::string& path);
// The same with DllUnregisterServer.
[[nodiscard]] ::testing::AssertionResult unregisterLibrary(const std::string& path);

// What a registration wrote: the value `name` (the default value when empty) of the key
// HKEY_CLASSES_ROOT\<subKey>, "<no key>" when the key is missing and "<no value>" when the
// value is.
[[nodiscard]] std::string classesValue(const std::string& subKey, const std::string& name = "");

} // namespace qvtest
