// The device process of this plugin: started beside it on the channel's
// three pipes, in a job that ends it with this process.
#pragma once

#include <windows.h>

struct DeviceProcess {
    HANDLE process;
    HANDLE job;
    HANDLE commands;  // requests to the process
    HANDLE replies;   // its replies
    HANDLE aborts;    // abort requests, served while a command runs
    HANDLE abortSeen; // an event the process sets at each abort it reads
};

// False when the program is missing or does not start; nothing is then left.
bool StartDeviceProcess(DeviceProcess& started);
// Ends the process, if it still runs, and lets every handle go.
void EndDeviceProcess(DeviceProcess& process);
// Ends the process at once; its handles stay for EndDeviceProcess. Any
// thread, also while another waits on the pipes.
void KillDeviceProcess(const DeviceProcess& process);
