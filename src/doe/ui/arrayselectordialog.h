// ArraySelectorDialog, the window "Array Selector" of the DOE menu: the catalogue of orthogonal,
// Plackett-Burman and response surface designs with their information grids, the level list of a
// generated full factorial, the replicate count, and "Ok", which fills the factorial table.
#pragma once

#include "doe/fullfactorial.h"
#include "widgets/doedialog.h"

#include <functional>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace statrix {

class RadioGroup;

class ArraySelectorDialog : public DoeDialog {
    Q_OBJECT

public:
    enum Tab { Orthogonal = 0, FullFactorial = 1, PlackettBurman = 2, ResponseSurface = 3 };

    // `refresh` brings the main window's tables up to date when "Ok" changed the table without a
    // recalculation (a missing array file).
    ArraySelectorDialog(DoeContext context, std::function<void()> refresh, QWidget* parent);

    QTabWidget* Tabs() const { return tabs_; }
    RadioGroup* OrthogonalGroup() const { return orthogonalGroup_; }
    RadioGroup* PlackettBurmanGroup() const { return plackettBurmanGroup_; }
    RadioGroup* BoxBehnkenGroup() const { return boxBehnkenGroup_; }
    RadioGroup* CentralCompositeGroup() const { return centralCompositeGroup_; }
    QTableWidget* LevelList() const { return levelList_; }
    QTableWidget* OrthogonalInfo() const { return orthogonalInfo_; }
    QTableWidget* PlackettBurmanInfo() const { return plackettBurmanInfo_; }
    QLineEdit* Replicates() const { return replicates_; }

    // Checks the level list: rejects counts outside 2 to 10, warns above 1000 rows and keeps one
    // empty row open below the last factor.
    void CheckLevels();
    // The folder the array files are read from: the program's folder unless another is set.
    void SetArrayFolder(const std::string& folder) { arrayFolder_ = folder; }
    void OkClick();

signals:
    // "Ok" emptied the factorial table for a new design; sent before the recalculation.
    void DesignReplaced();

private:
    QWidget* MakeCataloguePage(RadioGroup*& group, QTableWidget*& info, int which);
    QWidget* MakeFullFactorialPage();
    QWidget* MakeResponseSurfacePage();
    std::vector<std::string> LevelTexts() const;

    std::function<void()> refresh_;
    std::string arrayFolder_;
    QTabWidget* tabs_ = nullptr;
    RadioGroup* orthogonalGroup_ = nullptr;
    RadioGroup* plackettBurmanGroup_ = nullptr;
    RadioGroup* boxBehnkenGroup_ = nullptr;
    RadioGroup* centralCompositeGroup_ = nullptr;
    QTableWidget* orthogonalInfo_ = nullptr;
    QTableWidget* plackettBurmanInfo_ = nullptr;
    QTableWidget* levelList_ = nullptr;
    QLineEdit* replicates_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* okButton_ = nullptr;
    bool checkingLevels_ = false;
};

} // namespace statrix
