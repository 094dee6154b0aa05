#pragma once
// orvexdb print: a printer job saved as raw bytes (a JOB-....PRN of the dir: printer, or any
// file the printer wrote) drawn as the PDF pages the printer layer makes beside new jobs.

#include <filesystem>

#include "platform/printer/job_renderer.h"
#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

// The PDF's path when none is given: the job's name with .PDF.
std::filesystem::path default_pdf_path(const std::filesystem::path& job);

// Writes `pdf` from `job`, read a block at a time; on a failure nothing is left at `pdf`.
// Returns the line to show: the PDF written and its pages.
Outcome<std::string> print_job(const std::filesystem::path& job, const std::filesystem::path& pdf, Paper paper);

// Hands a PDF drawn by print_job to the host's print spooler (`program`, looked up on PATH) on
// `queue` or its default one, titled with the job's name and asking for the paper it was
// drawn on. Returns the line to show.
Outcome<std::string> spool_pdf(const std::filesystem::path& pdf, const std::filesystem::path& job, Paper paper,
                               const std::string& queue, const std::string& program = "lp");

}  // namespace orvex::orvexdb
