// A project entered for the desktop tests that read the results windows.
#pragma once

#include <QString>
#include <QVariant>
#include <initializer_list>
#include <utility>

#include "inputs/fm_data_entry.h"
#include "shell/mdi_main.h"

namespace orv::desktop {

// A project of asphalt against aggregate whose maintenance is the custom schedule, a few of
// its rows filled, or the moderate default one, written into the records and loaded into the
// data entry window. Either results window is made by its first Calculate.
inline void EnterProject(MDIMain& main, bool custom, int width = 24) {
    Recordset& record = main.rstVORN;
    record.Edit();
    for (const auto& [field, value] : std::initializer_list<std::pair<const char*, QVariant>>{
             {"Length", 5280},
             {"Width", width},
             {"Area", 5280 * width},
             {"SurfaceDepthOne", 4.0},
             {"BaseCourseOne", 8.0},
             {"SurfaceDepthTwo", 6.0},
             {"BaseCourseTwo", 6.0},
             {"SurfaceTwo", "Aggregate"},
             {"InflationRate", 3.5},
             {"InterestRate", 6.0},
             {"LowMaintenance", 0},
             {"ModMaintenance", custom ? 0 : 1},
             {"HighMaintenance", 0},
             {"CustomMaintenance", custom ? 1 : 0},
             {"Maintenance", custom ? "Custom" : "Moderate"}})
        record.SetField(QString::fromLatin1(field), value);
    record.Update();
    // Rows of the custom schedule, which its window refills at every activation.
    Recordset& schedule = main.rstCustomACAG;
    schedule.Edit();
    for (const auto& [field, value] :
         std::initializer_list<std::pair<const char*, QVariant>>{{"OptOneOne", "Slurry Seal"},
                                                                 {"OptOneOneYear", 5},
                                                                 {"OptOneTwo", "Overlay"},
                                                                 {"OptOneTwoYear", 10},
                                                                 {"OptOneTwoDepth", 1.5},
                                                                 {"OptTwoOne", "Blade And Gravel"},
                                                                 {"OptTwoOneYear", 7},
                                                                 {"OptTwoTwo", "Blade"},
                                                                 {"OptTwoTwoYear", 12}})
        schedule.SetField(QString::fromLatin1(field), value);
    schedule.Update();
    main.fmDataEntry().ResetEntries();
}

}  // namespace orv::desktop
