#pragma once

#include "records/certificate_statement.h"

#include <QString>

namespace printing {

// What a certificate's page says of a statement's facts, in the language
// the program speaks. The statement holds its facts in one language, and
// as values rather than sentences, so it is the same whatever the language
// of the pages; the page's words are made from it here.

// Texts the statement holds in the program's own language (titles,
// outcomes, method types, "Yes"), as the page shows them.
QString shownFact(const QString& value);
// "not recorded" for an empty value.
QString orNotRecorded(const QString& value);
// A whole number the way the page's language writes it: 8500 as "8,500";
// anything else as it is.
QString shownNumber(const QString& text);

// "Degauss", "Crush", "Degauss and Crush" or "None", from the run's result.
QString methodUsedWords(const QString& result);
// How the medium was sanitized: "degaussed in a field of 8,500 gauss,
// capacitor at 350 V", "crushed"; empty for a run that failed.
QString techniqueWords(const records::StatementRecord& record);
// What was checked of the run, and how.
QString verificationWords(const records::StatementRecord& record);
// Why degaussing is not certified as a purge.
QString reasonWords(const records::StatementRecord& record);
// "10,000 gauss for HDD media".
QString ratedFieldWords(const records::StatementRecord& record);
// The validator's sentence: the site's own, or the program's.
QString attestationWords(const QString& site);
// "Degausser TD-2, serial number 100234" from "Degausser, TD-2, 100234".
QString toolWords(const QString& tool);
// "20 (record 1 to record 20)" and "05 Mar 2026 to 12 Mar 2026", in the
// page's language.
QString recordsWords(const QString& records);
QString periodWords(const QString& period);
// "Degaussed: 18" with the result as the page shows it.
QString resultCountWords(const QString& count);

// The code of the language the page is written in ("en", "de").
QString certificateLanguage();

} // namespace printing
