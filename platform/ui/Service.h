#pragma once
// Replaceable process-wide services (message boxes, common dialogs, modal dialogs, beep,
// help, program start). Each service class keeps one slot in libqvui, so every library
// of the process shares it; tests install scripted services with ScopedService.
//
// A service interface T derives from Service<T> and its .cpp defines the one slot:
//   template <> ServiceSlot<T>& Service<T>::slot() { static ServiceSlot<T> s(make); return s; }
#include <memory>
#include <mutex>

namespace ui {

template <class T> class ServiceSlot {
public:
    using Factory = std::shared_ptr<T> (*)();
    explicit ServiceSlot(Factory makeDefault) : makeDefault_(makeDefault) {}

    std::shared_ptr<T> current()
    {
        std::lock_guard lock(mutex_);
        if (!service_) service_ = makeDefault_();
        return service_;
    }

    std::shared_ptr<T> install(std::shared_ptr<T> service)
    {
        std::lock_guard lock(mutex_);
        std::shared_ptr<T> previous = std::move(service_);
        service_ = std::move(service);
        return previous;
    }

private:
    Factory makeDefault_;
    std::mutex mutex_;
    std::shared_ptr<T> service_;
};

template <class T> class Service {
public:
    virtual ~Service() = default;
    static std::shared_ptr<T> current() { return slot().current(); }
    // Returns the service it replaces; null installs the default again.
    static std::shared_ptr<T> install(std::shared_ptr<T> service)
    {
        return slot().install(std::move(service));
    }

private:
    static ServiceSlot<T>& slot();
};

// Installs a service for the object's lifetime and puts the previous one back.
template <class T> class ScopedService {
public:
    explicit ScopedService(std::shared_ptr<T> service)
        : service_(service), previous_(T::install(std::move(service)))
    {
    }
    ~ScopedService() { T::install(std::move(previous_)); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    T& operator*() const { return *service_; }
    T* operator->() const { return service_.get(); }
    const std::shared_ptr<T>& get() const { return service_; }

private:
    std::shared_ptr<T> service_;
    std::shared_ptr<T> previous_;
};

} // namespace ui
