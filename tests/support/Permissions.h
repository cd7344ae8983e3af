#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

// As the superuser, gives up for the rest of the process the rights to pass
// over file permissions, so that a protected file or folder refuses as it
// does any user; a user has none to give up. False when they stay.
inline bool giveUpPermissionOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    // From the permitted set too: a check of access() raises the effective
    // set of the superuser to the permitted one.
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        data[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        data[CAP_TO_INDEX(capability)].permitted &= ~CAP_TO_MASK(capability);
    }
    return ::syscall(SYS_capset, &header, data) == 0;
}
