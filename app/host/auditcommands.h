// The audit feature's commands in the window's command table, by name: the
// feature adds them; the window's tool bar mirrors the Auditor.
#pragma once

inline constexpr char kAuditShowCommand[] = "AAuditShow";
inline constexpr char kAuditNextMessageCommand[] = "AAuditNextAuditMessage";
inline constexpr char kAuditPreviousMessageCommand[] = "AAuditPreviousAuditMessage";
