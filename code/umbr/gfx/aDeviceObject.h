#pragma once

// Something that lives in the device's default pool (a render-target surface)
// and must be released before a device reset and made again after it. Such
// objects register with aGraphServer::addDeviceObject.
class aDeviceObject {
public:
    virtual ~aDeviceObject() = default;
    virtual void OnDeviceLost(bool releaseCopy) = 0;
    virtual bool OnDeviceReset() = 0;
};
