// Identifiers of the bare dialog's resources.
#pragma once

#define IDD_BARE 200
#define IDC_BARE_BOX 1101
