#pragma once

// The ShellExtension service's icon in the program's resources.
#define IDI_SHELL_EXTENSION 214
