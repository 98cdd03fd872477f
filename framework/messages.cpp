// The tables are written here in UTF-8 and converted once, on first use, to
// the Windows-1252 strings of the data model.
#include "framework/messages.h"

#include <array>
#include <cstdint>
#include <vector>

#include "base/language.h"
#include "platform/cp1252.h"

namespace {

// Supplies the program's numbered texts in English or French: messages, audit categories, client
// actions, client-information captions and coded value lists. The bilingual rows are
// function-local statics, built by the first call that needs them and then shared; a lookup copies
// one string out of them. Messages, categories and actions lie in one vector, English half before
// French half, so a language index of 0 or 1 times the row count selects the half. Value lists are
// instead packed into one string per language. Out-of-range numbers give an empty string, and
// client-information captions and group kind names exist in one language only.
struct TextPair {
  const char* english;
  const char* french;
};

// Converts a UTF-8 table of pairs into its two Windows-1252 halves:
// English at [n], French at [size + n].
template <size_t N>
std::vector<std::string> BuildTable(const std::array<TextPair, N>& pairs) {
  // Sized up front so that both halves can be filled by index in a single pass. With N = 22, row
  // 13 goes to slot 13 in English and slot 35 in French.
  std::vector<std::string> table(2 * N);
  for (size_t n = 0; n < N; ++n) {
    table[n] = platform::cp1252::FromUtf8(pairs[n].english);
    table[N + n] = platform::cp1252::FromUtf8(pairs[n].french);
  }
  // The order of the halves is a contract with Lookup, MessageIn and ClientActionTextIn, which
  // each compute language * size + n on their own. Another layout has to be changed in all three.
  return table;
}

// Copies one text in the current language out of a table made by BuildTable. The size passed must
// be the row count of one half, not the length of the vector. With size 22, n = 4 and language
// index 1 the slot is 26, "Correction requise".
std::string Lookup(const std::vector<std::string>& table, int size, int n) {
  // The range check has to be against one half. An n equal to size would still lie inside the
  // vector and return the French text of row 0 to an English reader.
  if (n < 0 || n >= size) return {};
  return table[static_cast<size_t>(TextLanguageIndex() * size + n)];
}

// A row's position is its message number, so rows 2, 29, 30, 42 and 44 to 47 stay as empty pairs
// to keep the later numbers in place. Placeholders such as %s and %d are stored unfilled, and both
// texts of a row carry the same ones in the same order, because the number alone does not tell
// which language comes back.
const std::vector<std::string>& MessageTable() {
  // The count is spelled out because a braced list gives the compiler nothing to deduce N from. It
  // has to move together with the rows: surplus rows do not compile, but a missing row leaves a
  // pair of null pointers that would be handed to FromUtf8.
  static const std::vector<std::string> table = BuildTable<kMessageCount>({{
      /* 0 */ {"Page %d of %d", "Page %d de %d"},
      /* 1 */ {"DRAFT", "BROUILLON"},
      /* 2 */ {"", ""},
      /* 3 */ {"Fiscora: %s", "Fiscora : %s"},
      /* 4 */ {"No difference", "Aucune différence"},
      /* 5 */ {"Snapshot #%d", "Profil instantané #%d"},
      /* 6 */ {"As filed (%s)", "Tel que produit (%s)"},
      /* 7 */ {"<blank>", "<blanc>"},
      /* 8 */
      {"\"\r\n(increase of £\"#,##0.00;\"\r\n(decrease of £\"#,##0.00",
       "\"\r\n(augmentation de £\"#,##0.00;\"\r\n(diminution de £\"#,##0.00"},
      /* 9 */ {"Unable to write file", "Impossible d'enregistrer le fichier"},
      /* 10 */
      {"File: %s could not be verified. Please check your hardware.",
       "Fichier : %s ne peut être vérifié. Assurez-vous que votre système fonctionne normalement."},
      /* 11 */
      {"File: %s could not be reread. Please call Orvane Kestrelbay.",
       "Fichier : %s ne peut être relu. Veuillez contacter Orvane Kestrelbay."},
      /* 12 */
      {"Unable to write file: %s.\r\rCheck to see if the disk is full.",
       "Impossible d'enregistrer le fichier: %s.\r\rLe disque peut être plein."},
      /* 13 */ {"Invalid form name.", "Nom de formulaire non valide."},
      /* 14 */ {"Invalid table name.", "Nom de tableau non valide."},
      /* 15 */ {"Invalid action.", "Action non valide."},
      /* 16 */ {"Invalid index.", "Index non valide."},
      /* 17 */ {"Invalid link.", "Lien non valide."},
      /* 18 */ {"Invalid form no.", "Numéro de formulaire non valide."},
      /* 19 */ {"Invalid slip no.", "Numéro de feuillet non valide."},
      /* 20 */
      {"Some of the forms you selected can not be printed.",
       "Certains formulaires sélectionnés ne peuvent pas être imprimés."},
      /* 21 */ {"Incorrect password for file: %s", "Mot de passe invalide pour le fichier : %s"},
      /* 22 */ {"Cannot read this file version: %s", "Impossible de lire cette version de fichier : %s"},
      /* 23 */ {"Cannot decrypt file: %s.", "Impossible de déchiffrer ce fichier : %s."},
      /* 24 */ {"File: %s contains corrupt data.", "Ce fichier : %s contient des données altérées."},
      /* 25 */
      {"Unable to open file: %s. Open as read-only?",
       "Impossible d'ouvrir le fichier : %s.  Ouvrir en lecture seule ?"},
      /* 26 */ {"File was opened as read-only.", "Fichier est ouvert en lecture seule."},
      /* 27 */ {"Directory does not exist: %s", "Le répertoire n'existe pas : %s"},
      /* 28 */ {"Cannot carry forward %s files.", "Impossible de reporter les fichiers du module %s."},
      /* 29 */ {"", ""},
      /* 30 */ {"", ""},
      /* 31 */ {"Cannot load template: %s", "Impossible de charger le modèle : %s"},
      /* 32 */ {"Cannot open %s files.", "Impossible d'ouvrir les fichiers du module %s."},
      /* 33 */ {"Cannot find file: %s", "Impossible de trouver le fichier : %s"},
      /* 34 */ {"Document overflow", "Fichier trop grand"},
      /* 35 */
      {"Cannot open file: %s\r\n\r\nThis file may be in use by another user.",
       "Impossible d'ouvrir le fichier %s\r\n\r\nCe fichier est peut-être utilisé par un autre utilisateur."},
      /* 36 */ {"Invalid file: %s", "Fichier invalide : %s"},
      /* 37 */ {"%s for %s", "%s de %s"},
      /* 38 */ {"Memo attached to %s:\r\n%s", "Mémo joint à la %s:\r\n%s"},
      /* 39 */ {"EFILE#%6.6d: %s", "TED#%6.6d : %s"},
      /* 40 */ {"SEND#%6.6d: %s", "SEND#%6.6d : %s"},
      /* 41 */ {"EDI#%s : %s", "EDI#%s : %s"},
      /* 42 */ {"", ""},
      /* 43 */ {"Do not file", "Ne pas produire"},
      /* 44 */ {"", ""},
      /* 45 */ {"", ""},
      /* 46 */ {"", ""},
      /* 47 */ {"", ""},
      /* 48 */ {"Invalid typing file.", "Invalid typing file."},
      /* 49 */ {"Invalid language file: %s", "Invalid language file: %s"},
  }});
  // Returning a reference is sound because the static outlives the call; its initialisation runs
  // once even when several threads arrive together.
  return table;
}

// Indexed by audit category, with row 20 left empty to hold its number. Rows 8, 9, 14, 15 and 21
// contain a placeholder for a number or code, so their captions are not ready for display until it
// is filled in.
const std::vector<std::string>& AuditCategoryTable() {
  static const std::vector<std::string> table = BuildTable<kAuditCategoryCount>({{
      /* 0 */ {"Warning", "Avertissement"},
      /* 1 */ {"Notice", "Avis"},
      /* 2 */ {"Preparer sign-off", "Vérif. - Préparateur"},
      /* 3 */ {"Partner sign-off", "Vérif. - Associé"},
      /* 4 */ {"Correction required", "Correction requise"},
      /* 5 */ {"Question", "Question"},
      /* 6 */ {"Override", "Substitution"},
      /* 7 */ {"Memo", "Mémo"},
      /* 8 */ {"EFILE#%d", "TED#%d"},
      /* 9 */ {"SEND#%d", "SEND#%d"},
      /* 10 */ {"Carry forward", "Report"},
      /* 11 */ {"Imported", "Importation"},
      /* 12 */ {"Tape", "Ruban"},
      /* 13 */ {"Variance", "Écart"},
      /* 14 */ {"EDI Error#%s", "Erreur EDI #%s"},
      /* 15 */ {"EDI Warning#%s", "Avert. EDI #%s"},
      /* 16 */ {"MM Error", "Erreur MM"},
      /* 17 */ {"MM Warning", "Avert. MM"},
      /* 18 */ {"Transferred", "Transfert"},
      /* 19 */ {"Filing difference", "Diff. - Production"},
      /* 20 */ {"", ""},
      /* 21 */ {"RSI Error#%s", "RSI Error%s"},
  }});
  return table;
}

// Indexed by client action. No row is blank, and action 0 has the text "Nothing", so an empty
// result from this table means that the action number was out of range.
const std::vector<std::string>& ClientActionTable() {
  static const std::vector<std::string> table = BuildTable<kClientActionCount>({{
      /* 0 */ {"Nothing", "Aucun change"},
      /* 1 */ {"Created", "Créé"},
      /* 2 */ {"Modified", "Modifié"},
      /* 3 */ {"In Preparer Review", "Révision - Préparateur"},
      /* 4 */ {"In Partner Review", "Révision - Associé"},
      /* 5 */ {"Printed", "Imprimé"},
      /* 6 */ {"Completed", "Terminé"},
      /* 7 */ {"Ready for T1 transmit", "Dans le FTD"},
      /* 8 */ {"T1 EFILE transmitted", "FTD - Transmis"},
      /* 9 */ {"T1 EFILE Accepted", "FTD - Accepté"},
      /* 10 */ {"T1 EFILE Not accepted", "FTD - Refusé"},
      /* 11 */ {"In SEND", "Dans le SEND"},
      /* 12 */ {"SEND Sent", "SEND - Transmis"},
      /* 13 */ {"SEND Result", "SEND - Résultat"},
      /* 14 */ {"SEND No Result", "SEND - Aucun résultat"},
      /* 15 */ {"Cheque Issued", "Chéque émis"},
      /* 16 */ {"Cheque Received", "Chèque reçu"},
      /* 17 */ {"Cheque Reconciliation", "Conciliation des chèques"},
      /* 18 */ {"Opened", "Ouvert"},
      /* 19 */ {"Deleted", "Supprimé"},
      /* 20 */ {"Moved", "Déplacé"},
      /* 21 */ {"Coupled", "Jumelé"},
      /* 22 */ {"Uncoupled", "Déjumelé"},
      /* 23 */ {"Ready to print", "Prêt pour l'impression"},
      /* 24 */ {"Carried Forward", "Reporté"},
      /* 25 */ {"Bulk Encrypted", "Crypté en lot"},
      /* 26 */ {"Bulk Decrypted", "Décrypté en lot"},
      /* 27 */ {"Imported data", "Données importées"},
      /* 28 */ {"Imported GIFI", "IGRF importé"},
      /* 29 */ {"TP1 EFILE transmitted", "Transmis"},
      /* 30 */ {"TP1 EFILE Accepted", "Accepté"},
      /* 31 */ {"TP1 EFILE Not Accepted", "Refusé"},
      /* 32 */ {"Ready for TP1 transmit", "In ERU"},
      /* 33 */ {"Closed", "Fermé"},
      /* 34 */ {"Online Payment Received", "Paiement en ligne reçu"},
  }});
  return table;
}

// English captions; items 0, 13, 26, 63, 104 and 105 have none.
constexpr std::array<const char*, kClientInfoCount> kClientInfoCaptions = {
    /* 0 */ "",
    /* 1 */ "Surname",
    /* 2 */ "First name",
    /* 3 */ "Preparer File Number",
    /* 4 */ "Tax Year Start",
    /* 5 */ "Tax Year End",
    /* 6 */ "SEND Status",
    /* 7 */ "Client Status",
    /* 8 */ "T1 EFILE Status",
    /* 9 */ "Partner",
    /* 10 */ "Preparer",
    /* 11 */ "SIN",
    /* 12 */ "Discounted",
    /* 13 */ "",
    /* 14 */ "T1 EFILE Errors",
    /* 15 */ "T1 EFILE RTU Number",
    /* 16 */ "Preassessed",
    /* 17 */ "T1 EDI Group Control Number",
    /* 18 */ "T1 EDI Trans Control Number",
    /* 19 */ "Data Locked",
    /* 20 */ "Edit Time",
    /* 21 */ "T1 SEND Errors",
    /* 22 */ "T1 SEND RTU Number",
    /* 23 */ "Cheque Issued",
    /* 24 */ "Cheque Received",
    /* 25 */ "Refund Expected",
    /* 26 */ "",
    /* 27 */ "TP1 EDI Errors",
    /* 28 */ "TP1 EDI Status",
    /* 29 */ "TP1 EDI ERU Number",
    /* 30 */ "TP1 EDI Group Control Number",
    /* 31 */ "TP1 EDI Trans Control Number",
    /* 32 */ "Description",
    /* 33 */ "T1 Document Control Number",
    /* 34 */ "TP1 Document Control Number",
    /* 35 */ "Invoice Number",
    /* 36 */ "Tax Year",
    /* 37 */ "Business Number",
    /* 38 */ "Business Legal Name",
    /* 39 */ "Trust Number",
    /* 40 */ "Trust Name",
    /* 41 */ "Title",
    /* 42 */ "Nickname",
    /* 43 */ "Street Address Line 1 (Res)",
    /* 44 */ "Street Address Line 2 (Res)",
    /* 45 */ "City (Res)",
    /* 46 */ "Province (Res)",
    /* 47 */ "Postal Code (Res)",
    /* 48 */ "Country (Res)",
    /* 49 */ "Phone (Res)",
    /* 50 */ "Birth date",
    /* 51 */ "Business Operating Name",
    /* 52 */ "Mailing Address Care Of",
    /* 53 */ "Mailing Address Line 1",
    /* 54 */ "Mailing Address Line 2",
    /* 55 */ "Mailing Address Suite (QC)",
    /* 56 */ "Mailing Address City",
    /* 57 */ "Mailing Address Province",
    /* 58 */ "Mailing Address Country",
    /* 59 */ "Mailing Address Postal Code",
    /* 60 */ "Business Phone",
    /* 61 */ "Business Fax",
    /* 62 */ "Business Contact Name",
    /* 63 */ "",
    /* 64 */ "T2 EFILE Status",
    /* 65 */ "Gender",
    /* 66 */ "Cell Phone",
    /* 67 */ "Email",
    /* 68 */ "Client Reference Number",
    /* 69 */ "Language of Correspondence",
    /* 70 */ "Death date",
    /* 71 */ "Business Address Line1",
    /* 72 */ "Business Address Line2",
    /* 73 */ "Business Address City",
    /* 74 */ "Business Address StateProvince",
    /* 75 */ "Business Address PostalCode",
    /* 76 */ "Business Address Country",
    /* 77 */ "Website",
    /* 78 */ "Business Address Suite (QC)",
    /* 79 */ "Filed as",
    /* 80 */ "CT23 EFILE Status",
    /* 81 */ "T3 Slip Status",
    /* 82 */ "NR4 Slip Status",
    /* 83 */ "T4 Slip Status",
    /* 84 */ "T4A Slip Status",
    /* 85 */ "T4PS Slip Status",
    /* 86 */ "T4ANR Slip Status",
    /* 87 */ "T4F Slip Status",
    /* 88 */ "T4ARCA Slip Status",
    /* 89 */ "T5 Slip Status",
    /* 90 */ "T5013 Slip Status",
    /* 91 */ "T5018 Slip Status",
    /* 92 */ "T2202A Slip Status",
    /* 93 */ "T737RCA Slip Status",
    /* 94 */ "T101 Slip Status",
    /* 95 */ "Plan Date",
    /* 96 */ "T2 EFILE Keep Errors",
    /* 97 */ "T1 Cheque Issued Date",
    /* 98 */ "T1 Cheque Issued By",
    /* 99 */ "T1 Cheque Received Date",
    /* 100 */ "T1 Cheque Received By",
    /* 101 */ "T1 Cheque Reconciliation Date",
    /* 102 */ "T1 Cheque Reconciliation By",
    /* 103 */ "T2 Document Control Number",
    /* 104 */ "",
    /* 105 */ "",
    /* 106 */ "SA100 FBI User name",
    /* 107 */ "SA100 FBI User password",
    /* 108 */ "SA100 FBI Correlation ID",
    /* 109 */ "Tax reference",
    /* 110 */ "Employer reference",
    /* 111 */ "NI number",
    /* 112 */ "Filing method",
};

// Finds captions that were left out: an array with fewer initialisers than its size fills the
// remainder with null pointers. Deliberately blank captions are "" and pass. Dropping a row in the
// middle also shows up, since the later ones move up and the last slot becomes null, but two
// swapped rows go unnoticed.
constexpr bool EveryCaptionSet(const std::array<const char*, kClientInfoCount>& captions) {
  for (const char* caption : captions)
    if (caption == nullptr) return false;
  return true;
}
// Evaluated while compiling, so a short table stops the build before ClientInfoCaption could
// construct a string from a null pointer. It also catches a forgotten comma, which would join two
// neighbouring captions into one and leave the table one short.
static_assert(EveryCaptionSet(kClientInfoCaptions), "one caption per client-information item");

// One choice of a value list. The code is written as a single raw byte in front of the caption,
// which limits it to 0 to 255.
struct ValueEntry {
  std::uint8_t code;
  const char* english;
  const char* french;
};

// Packs the entries into one string per language, each entry being its code byte, its caption and
// a zero byte. The yes/no list in English becomes 00 "No" 00 01 "Yes" 00 and then the two closing
// zeros, 11 bytes in all. Entries keep the order given, and no entry with code 0 may have an empty
// caption, because it would look like the closing entry.
std::vector<std::string> BuildValueList(const std::vector<ValueEntry>& entries) {
  std::string english, french;
  for (const ValueEntry& entry : entries) {
    // Appends the code as a byte value, not as digits: code 10 becomes the one byte 0x0A.
    english += static_cast<char>(entry.code);
    english += platform::cp1252::FromUtf8(entry.english);
    // Appending a std::string does not copy a terminator, so the zero that separates this caption
    // from the next code byte has to be added explicitly.
    english += '\0';
    french += static_cast<char>(entry.code);
    french += platform::cp1252::FromUtf8(entry.french);
    french += '\0';
  }
  // The closing entry: a zero code byte and an empty caption.
  english.append(2, '\0');
  french.append(2, '\0');
  // English first, French second, matching the 0 and 1 by which ValueListText picks an element.
  return {english, french};
}

// Holds the four packed lists. The statics stand before the switch, so the first call builds all
// four, whichever list it asks for. Codes have meaning only within their own list: 5 is "In
// partner review" for the client status, "Accepted" for the filing status and "No debt" for the
// SEND status.
const std::vector<std::string>& ValueListTable(TValueList list) {
  static const std::vector<std::string> clientStatus = BuildValueList({
      {0, "Unknown", "Inconnu"},
      {1, "Carried forward", "Reportée"},
      {2, "Work in process", "En cours"},
      {3, "Waiting for client", "En attente"},
      {4, "In preparer review", "Révision - Préparateur"},
      {5, "In partner review", "Révision - Associé"},
      {6, "Ready to print", "Prête pour l'impression"},
      {7, "Printed", "Imprimée"},
      {8, "Completed", "Terminée"},
      {9, "Not filing", "Ne pas transmettre"},
  });
  static const std::vector<std::string> yesNo = BuildValueList({
      {0, "No", "Non"},
      {1, "Yes", "Oui"},
  });
  // The French captions here are feminine, as in "Acceptée", where the client action table has
  // masculine forms such as "Accepté", so the two tables cannot share their texts.
  static const std::vector<std::string> filingStatus = BuildValueList({
      {0, "Unknown", "Inconnu"},
      {1, "Not eligible", "Non admissible"},
      {2, "Eligible", "Admissible"},
      {3, "Ready to transmit", "Dans le FTD"},
      {4, "Transmitted", "Transmise"},
      {5, "Accepted", "Acceptée"},
      {6, "Not accepted", "Rejetée"},
      {7, "Paper filed", "Produite sur papier"},
  });
  // Stored in this order: code 10 comes last.
  static const std::vector<std::string> sendStatus = BuildValueList({
      {0, "Unknown", "Inconnu"},
      {1, "Not Eligible", "Non admissible"},
      {2, "Eligible", "Admissible"},
      {3, "Ready to transmit", "Dans le FTD"},
      {4, "Transmitted", "Transmise"},
      {5, "No debt", "Sans dette"},
      {6, "Debt under $10", "Dette inférieure à 10$"},
      {7, "Debt over $10", "Dette supérieure à 10$"},
      {8, "Prior claim", "Demande antérieure"},
      {9, "EI benefit", "Prestation d'AE"},
      {11, "T5007 Benefit", "Prestation T5007"},
      {12, "HBP/LPP Repayment", "Remboursement RAP/BMD"},
      {13, "Reassessment", "Nouvelle cotisation"},
      {10, "No result", "Aucun résultat"},
  });
  // A caption has to be found by its code byte and not by its position. In the SEND list the two
  // part ways after code 9: the entry at position 10 carries code 11, and code 10 sits at position
  // 13.
  switch (list) {
    case TValueList::ClientStatus: return clientStatus;
    case TValueList::YesNo: return yesNo;
    case TValueList::FilingStatus: return filingStatus;
    case TValueList::SendStatus: return sendStatus;
  }
  // Reached for a value that matches no case, including an enumerator added later without one; the
  // caller then gets the yes/no list instead of an error.
  return yesNo;
}

}  // namespace

// Returns an empty string both for a number outside the table and for one of its blank rows, so
// the two cases cannot be told apart by the result.
std::string Message(int n) { return Lookup(MessageTable(), kMessageCount, n); }

// Takes the language from the caller, 0 for English and 1 for French, and does not consult the
// current text language. MessageIn(0, 1) gives "Page %d de %d" whatever language is active.
std::string MessageIn(int n, int languageIndex) {
  // The language is checked as well because operator[] checks nothing: an index of 2 would start
  // exactly at the end of the vector.
  if (n < 0 || n >= kMessageCount || languageIndex < 0 || languageIndex > 1) return {};
  return MessageTable()[static_cast<size_t>(languageIndex * kMessageCount + n)];
}

std::string AuditCategoryCaption(int category) { return Lookup(AuditCategoryTable(), kAuditCategoryCount, category); }

std::string ClientActionText(int action) { return Lookup(ClientActionTable(), kClientActionCount, action); }

// The client action counterpart of MessageIn. With 35 rows, action 33 in French is slot 68,
// "Fermé".
std::string ClientActionTextIn(int action, int languageIndex) {
  if (action < 0 || action >= kClientActionCount || languageIndex < 0 || languageIndex > 1) return {};
  return ClientActionTable()[static_cast<size_t>(languageIndex * kClientActionCount + action)];
}

// Has no language choice and skips the conversion to Windows-1252. That works because the captions
// are plain ASCII, whose bytes are the same in both encodings; an accented caption would have to
// pass through FromUtf8.
std::string ClientInfoCaption(int item) {
  if (item < 0 || item >= kClientInfoCount) return {};
  return kClientInfoCaptions[static_cast<size_t>(item)];
}

// The result contains zero bytes and must be handled by its length. Each list begins with code 0,
// so treating it as a C string would make it appear empty.
std::string ValueListText(TValueList list) { return ValueListTable(list)[static_cast<size_t>(TextLanguageIndex())]; }

// Maps kinds 0 to 3 to fixed names that do not vary with the language; kind 2 gives
// "TMultiSingle". The position in the array is the kind, so reordering the names changes the
// mapping.
std::string GroupKindName(int kind) {
  static constexpr std::array<const char*, 4> kNames = {"TSingleGroup", "TExpandingGroup", "TMultiSingle",
                                                        "TMultiExpanding"};
  // The cast keeps the comparison signed, and testing for negative values first makes the later
  // conversion to size_t harmless.
  if (kind < 0 || kind >= static_cast<int>(kNames.size())) return {};
  return kNames[static_cast<size_t>(kind)];
}
