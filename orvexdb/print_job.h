#pragma once
// orvexdb print: a printer job saved as raw bytes (a JOB-....PRN of the dir: printer, or any
// file the printer wrote) drawn as the PDF pages the printer layer makes beside new jobs.

#include <filesystem>

#include <memory>

#include "platform/printer/job_renderer.h"
#include "platform/printer/label_sheet_renderer.h"
#include "orvexdb/data_directory.h"

namespace orvex::orvexdb {

// The PDF's path when none is given: the job's name with .PDF.
std::filesystem::path default_pdf_path(const std::filesystem::path& job);

// Writes `pdf` from `job`, read a block at a time; on a failure nothing is left at `pdf`. With
// a sheet the job's label blocks are drawn into its cells instead of on continuous pages.
// Returns the line to show: the PDF written and its pages (sheets, labels and those cut).
Outcome<std::string> print_job(const std::filesystem::path& job, const std::filesystem::path& pdf, Paper paper,
                               std::shared_ptr<const LabelSheetJob> sheet = nullptr);

// Hands a PDF drawn by print_job to the host's print spooler (`program`, looked up on PATH) on
// `queue` or its default one, titled with the job's name and asking for the paper it was
// drawn on. Returns the line to show.
// A PDF drawn on a label sheet asks for the sheet's paper.
Outcome<std::string> spool_pdf(const std::filesystem::path& pdf, const std::filesystem::path& job, Paper paper,
                               const std::string& queue, const std::string& program = "lp",
                               const LabelSheet* sheet = nullptr);

// orvexdb labels: the sheets whose brand, part, description or paper hold every word, one a
// line with the cells' count and size; one line when there are none or no templates.
Outcome<std::string> list_sheets(const std::vector<std::string>& words,
                                 const std::filesystem::path& templates = label_template_directory());

}  // namespace orvex::orvexdb
