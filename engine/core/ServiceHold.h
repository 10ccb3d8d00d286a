// A component's pointer to one of the host's services, counted by the service: the host refuses to
// replace a service that something still holds, so the pointer never outlives its target.
#pragma once

#include <cassert>

#include "engine/core/HostService.h"

namespace engine {

template <class T> class ServiceHold {
public:
    ServiceHold() = default;
    ~ServiceHold() { release(); }
    ServiceHold(const ServiceHold&) = delete;
    ServiceHold& operator=(const ServiceHold&) = delete;

    // Holds `service` from now on (and lets go of the one held before, if another).
    void hold(T& service) {
        if (&service == service_) return;
        release();
        service_ = &service;
        counted_ = &service;
        ++counted_->holders_;
    }
    void release() {
        if (!counted_) return;
        --counted_->holders_;
        service_ = nullptr;
        counted_ = nullptr;
    }

    T* get() const { return service_; }
    T& operator*() const {
        assert(service_);
        return *service_;
    }
    T* operator->() const { return service_; }
    explicit operator bool() const { return service_ != nullptr; }

private:
    T* service_ = nullptr;
    // The same service as its base, so letting go needs no complete T (holders declare T only).
    HostService* counted_ = nullptr;
};

} // namespace engine
