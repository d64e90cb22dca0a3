#pragma once

// The values of the version resource of test_version_program, shared by its
// .rc file and the tests that read it back. Plain narrow literals, so the
// resource compiler takes them as they are and the tests widen them with L"".

#define PIXAVON_TEST_FILE_VERSION 1, 2, 3, 4
#define PIXAVON_TEST_PRODUCT_VERSION 5, 6, 7, 8

#define PIXAVON_TEST_COMMENTS "Test program with a version resource"
// Longer than MAX_PATH, for the truncation cases.
// Kept as one literal for the resource compiler.
// clang-format off
#define PIXAVON_TEST_COMPANY_NAME "Pixavon Test Company: 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789 abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ end"
// clang-format on
#define PIXAVON_TEST_FILE_DESCRIPTION "Version resource test program"
#define PIXAVON_TEST_FILE_VERSION_TEXT "1.2.3.4"
#define PIXAVON_TEST_INTERNAL_NAME "test_version_program"
#define PIXAVON_TEST_LEGAL_COPYRIGHT "Copyright (C) Pixavon test"
#define PIXAVON_TEST_LEGAL_TRADEMARKS "No trademarks"
#define PIXAVON_TEST_ORIGINAL_FILENAME "test_version_program.exe"
#define PIXAVON_TEST_PRIVATE_BUILD "Built by the tests"
#define PIXAVON_TEST_PRODUCT_NAME "Pixavon Test Product"
#define PIXAVON_TEST_PRODUCT_VERSION_TEXT "5.6.7.8"
// SpecialBuild is left out of the English table on purpose: an absent value.
#define PIXAVON_TEST_OLE_SELF_REGISTER ""

// The second, German table (0x0407, code page 1252) carries only these.
#define PIXAVON_TEST_GERMAN_PRODUCT_NAME "Pixavon Testprodukt"
#define PIXAVON_TEST_GERMAN_PRODUCT_VERSION_TEXT "5.6.7.8-de"
#define PIXAVON_TEST_GERMAN_SPECIAL_BUILD "Sonderausgabe"
