#pragma once

#include "runtime/machine/MachineInformation.h"

#include <QString>

// Machine descriptions sent to the service at sign-in. They belong to the system monitor and
// live here until it is built.

// 2 when the processor reports a hypervisor whose signature is "Microsoft Hv", "VMwareVMware" or
// "XenVMMXenVMM" (CPUID); 3 when the model contains "virtualbox"; 4 when the maker contains
// "microsoft" and the model "virtual", or the maker contains "vmware"; else 0. Throws
// std::runtime_error when the model or maker cannot be read.
unsigned isVirtualMachine();
unsigned isVirtualMachine(const MachineInformation& machine);

// Display names of the registered antivirus and firewall products; empty when none; throw
// std::runtime_error when the products cannot be read.
QString antivirusProductName();
QString antivirusProductName(const MachineInformation& machine);
QString firewallProductName();
QString firewallProductName(const MachineInformation& machine);

// True only on the system of that name and version: never on this machine.
bool isWindows7();

// True in this 64-bit program.
bool isOs64Bit();

// The letter of the system drive; 0 (logged "Cannot get system directory path (error %1%)")
// when it cannot be told.
char16_t systemDirectory();
char16_t systemDirectory(const MachineInformation& machine);
