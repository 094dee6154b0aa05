/*
 * Turns requests to add, change or otherwise edit a folder's records into planned changes, and
 * commits them only once the whole plan is accepted. Both ways in follow the same order: check the
 * name, take the edit lock, read the folder, plan, commit, summarise. edit_folder gets its edits
 * from a text file and loops through the editor while that text has problems and the user wants
 * another try. add_record and set_record build a single edit from FIELD=VALUE arguments and leave
 * the rest to change_one.
 */
#include "orvexdb/folder_edit.h"

#include <istream>
#include <ostream>

#include "folderstore/folder_layout.h"
#include "orvexdb/cell_values.h"
#include "orvexdb/edit_file.h"
#include "orvexdb/edit_lock.h"
#include "orvexdb/editor_command.h"
#include "orvexdb/folder_commands.h"
#include "platform/text/terminal_text.h"

namespace orvex::orvexdb {

using namespace folderstore;

namespace {

// End of input counts as no, so a script that supplies no answers cannot keep the edit loop going.
// Any answer outside the listed spellings is a no as well.
bool wants_again(std::istream& answers, std::ostream& talk) {
    talk << "Edit again? (y/n) " << std::flush;
    std::string answer;
    if (!std::getline(answers, answer)) {
        talk << "\n";
        return false;
    }
    auto a = trimmed(answer);
    return a == "y" || a == "Y" || a == "yes" || a == "Yes" || a == "YES";
}

}  // namespace

Outcome<std::string> edit_folder(DataDirectory& dir, const EditRequest& request, std::istream& answers,
                                 std::ostream& talk) {
    auto name = TRY(checked_folder_name(request.folder_name));
    // Taken before the folder is read and held until return, so the plan is made and committed
    // under the same lock.
    auto lock = TRY(EditLock::take(dir, "edit " + name));
    auto read = TRY(read_folder(dir, name));
    const auto& folder = read.folder;
    auto written = TRY(edit_file_text(folder));
    auto file = TRY(PrivateFile::make(folder.name + ".CSV", written));
    // For the exits where the user's typing would otherwise be lost: it marks the file to be kept
    // and puts its path in the error.
    auto kept = [&](std::string what) {
        file.keep();
        return fail(what + "; nothing changed, and the edited file is kept in " + file.path().string());
    };

    for (;;) {
        auto end = TRY(run_editor(request.editor, file.path()));
        // Read even when the editor did not finish, because the text decides whether there is
        // anything worth keeping.
        auto edited = TRY(file.read());
        if (!end.finished) {
            if (edited != written) return kept(end.why);
            return fail(end.why + "; nothing changed");
        }
        // One round ends with either a plan or a list of problems. Problems in reading the text
        // stop it before planning, so the two kinds are not reported together.
        std::vector<InputError> problems;
        std::optional<PlannedChanges> planned;
        if (auto records = read_edit_file(folder, edited); !records) {
            problems = std::move(records.error());
        } else if (records->empty) {
            // An emptied file ends the edit here, so it is not taken as a wish to delete every
            // record.
            return fail("the edited file holds no records, not even the header row; nothing changed");
        } else if (auto plan = plan_changes(folder, records->edits, request.today, request.widening); !plan) {
            problems = std::move(plan.error());
        } else {
            planned = std::move(*plan);
        }
        if (planned) {
            if (planned->empty()) return std::string("no changes");
            if (auto done = commit_changes(dir, read, *planned); !done) {
                if (edited != written) return kept(done.error());
                return fail(done.error() + "; nothing changed");
            }
            return change_summary(dir, folder, *planned);
        }
        // The list is moved into the call, so the printing below has to use marked.problems.
        auto marked = with_problems(folder, edited, std::move(problems));
        TRY(file.write(marked.text));
        written = marked.text;
        for (const auto& p : marked.problems) talk << terminal_text(describe(p, file.path().string())) << "\n";
        if (!wants_again(answers, talk)) return kept("the edit was given up");
    }
}

namespace {

// FIELD=VALUE arguments as the cells of one record; the column of a cell is its argument's
// place, for naming it in a problem.
Outcome<std::vector<CellEdit>> assigned_cells(const FolderRef& folder, const Assignments& values) {
    std::vector<CellEdit> cells;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const auto& a = values[i];
        auto equals = a.find('=');
        // The first equals sign splits the argument, so NOTE=a=b gives the field NOTE the value
        // "a=b", and NOTE= gives it an empty value.
        if (equals == std::string::npos || equals == 0) return fail("\"" + a + "\" is not FIELD=VALUE");
        auto field = TRY(field_number(folder, std::string_view(a).substr(0, equals)));
        // Compared by field number, so 1=x and NAME=y clash when NAME is field 1.
        for (const auto& c : cells)
            if (c.field == field) return fail("\"" + a + "\": that field is given twice");
        cells.push_back({field, a.substr(equals + 1), 0, static_cast<int>(i) + 1});
    }
    return cells;
}

// Problems of FIELD=VALUE arguments, one a line, each after its argument.
std::string argument_problems(const Assignments& values, const std::vector<InputError>& problems) {
    std::string out;
    for (const auto& p : problems) {
        if (!out.empty()) out += "\n";
        // Columns count from 1: a problem in column 3 is shown after values[2]. One whose column
        // matches no argument is shown as its message alone.
        if (p.column > 0 && p.column <= static_cast<int>(values.size()))
            out += values[static_cast<std::size_t>(p.column - 1)] + ": ";
        out += p.message;
    }
    return out;
}

// edit_of is called only after the folder is read under the lock, so it can check its record
// against the current contents. The cells it returns are replaced by those made from the
// arguments.
Outcome<std::string> change_one(DataDirectory& dir, std::string_view typed, const Assignments& values,
                                const std::string& today, Widening widening, std::string_view doing,
                                const std::function<Outcome<RecordEdit>(const FolderRef&)>& edit_of) {
    auto name = TRY(checked_folder_name(typed));
    auto lock = TRY(EditLock::take(dir, std::string(doing) + " " + name));
    auto read = TRY(read_folder(dir, name));
    auto edit = TRY(edit_of(read.folder));
    edit.cells = TRY(assigned_cells(read.folder, values));
    auto planned = plan_changes(read.folder, {edit}, today, widening);
    if (!planned) return fail(argument_problems(values, planned.error()));
    if (planned->empty()) return std::string("no changes");
    TRY(commit_changes(dir, read, *planned));
    return change_summary(dir, read.folder, *planned);
}

}  // namespace

Outcome<std::string> add_record(DataDirectory& dir, std::string_view name, const Assignments& values,
                                const std::string& today, Widening widening) {
    return change_one(dir, name, values, today, widening, "add", [](const FolderRef&) -> Outcome<RecordEdit> {
        return RecordEdit{RecordEdit::Kind::Add, 0, {}};
    });
}

Outcome<std::string> set_record(DataDirectory& dir, std::string_view name, long long record, const Assignments& values,
                                const std::string& today, Widening widening) {
    return change_one(dir, name, values, today, widening, "set", [&](const FolderRef& folder) -> Outcome<RecordEdit> {
        // The header is record 1 of the file, so a file of 10 records has data records 1 to 9, and
        // data record 9 is file record 10. With only a header the upper bound is 0 and every
        // number is refused.
        auto data_records = folder.record_count() - 1;
        if (record < 1 || record > data_records)
            return fail("folder " + folder.name + " has data records 1 to " + std::to_string(data_records) + ", not " +
                        std::to_string(record));
        if (is_deleted_record(folder.field(folder.record(record + 1), date_field)))
            return fail("record " + std::to_string(record) + " of folder " + folder.name + " is deleted");
        return RecordEdit{RecordEdit::Kind::Change, record + 1, {}};
    });
}

}  // namespace orvex::orvexdb
