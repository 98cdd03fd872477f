/*
 * The accounting data link: the plug-in interface through which the
 * program imports line items from the accounting product. A data-link
 * library, "libXBRG32.so", exports these entry points as undecorated C
 * names; the program loads it by absolute path from the data-link folder,
 * once per import, and calls it on its main thread only.
 *
 * Results named "status" are non-zero for success (or "yes") and zero for
 * failure. A session is opened in two steps: the tax session, then the
 * application session, which starts the accounting application in the
 * background and may take long.
 *
 * Line item (123 bytes, packed, little-endian):
 *   offset  bytes  field
 *        0      4  Status     0 when the item carries an amount
 *        4    101  (the library's own use)
 *      105      8  Amount     IEEE double
 *      113      8  (the library's own use)
 *      121      2  ScdNumber  the item's mapping key
 * Date (4 bytes): Day, Month, Year (signed 16-bit).
 */
#ifndef FISCORA_XBRG32_H
#define FISCORA_XBRG32_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The name buffer GetApplicationFileName fills, terminator included. */
#define XBRG_FILE_NAME_SIZE 248
/* The oldest accounting product version the import works with. */
#define XBRG_MIN_VERSION 6

#pragma pack(push, 1)
typedef struct XbrgDate {
  uint8_t Day;
  uint8_t Month;
  int16_t Year;
} XbrgDate;

typedef struct XbrgLineItem {
  int32_t Status;
  uint8_t Private1[101];
  double Amount;
  uint8_t Private2[8];
  uint16_t ScdNumber;
} XbrgLineItem;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(XbrgDate) == 4, "a data-link date is 4 bytes");
static_assert(sizeof(XbrgLineItem) == 123, "a line item is 123 bytes");
static_assert(offsetof(XbrgLineItem, Amount) == 105, "the amount lies at 105");
static_assert(offsetof(XbrgLineItem, ScdNumber) == 121, "the mapping key lies at 121");
#endif

/* Opens the tax session: (1, the product's version, 0). */
int32_t OpenTaxSession(int32_t kind, int32_t version, int32_t reserved);
int32_t VerifyTaxSession(void);
void CloseTaxSession(void);
/* Opens the application session for the program's window (reserved 0). */
int32_t OpenApplicationSession(uintptr_t window, int32_t reserved);
int32_t VerifyApplicationSession(void);
int32_t ApplicationIsStillRunning(void);
void CloseApplicationSession(void);
/* Fills Buffer (XBRG_FILE_NAME_SIZE characters) with the accounting file's name. */
void GetApplicationFileName(char* buffer);
/* The accounting product's version number. */
int32_t GetTlyRegistryVer(void);
/* Loads the file's line items of the period. */
int32_t LoadConduitData(const char* fileName, XbrgDate* start, XbrgDate* end);
/* The library's own dialogs: non-zero to go on. */
int32_t ShowConduitDialog(const char* fileName, uintptr_t window);
int32_t ShowFiscalConduitDialog(const char* fileName, uintptr_t window, XbrgDate* start, XbrgDate* end);
/* Non-zero while an item was delivered into Item. */
int32_t GetFirstTallymanLineItem(XbrgLineItem* item);
int32_t GetNextTallymanLineItem(XbrgLineItem* item);
/* By mapping key; the program does not call these. */
int32_t GetFirstActiveSCDNum(void);
int32_t GetNextActiveSCDNum(void);
int32_t GetFirstLineItemForCurrentSCDNum(XbrgLineItem* item);
int32_t GetNextLineItemForCurrentSCDNum(XbrgLineItem* item);

#ifdef __cplusplus
}
#endif

#endif
