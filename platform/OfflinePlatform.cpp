/*
 * Makes the device identifier on first request, then repeats it from m_deviceId.
 */
#include "platform/OfflinePlatform.h"

#include "platform/RandomDeviceId.h"

namespace tw::platform {

std::string OfflinePlatform::DeviceId() {
    if (m_deviceId.empty()) m_deviceId = RandomDeviceId();
    return m_deviceId;
}

}  // namespace tw::platform
