// GraphWindow, the window "Graph Popup": one analysis column as a large graph with a text summary
// beside it, the value under the mouse pointer as tooltip, and copying of the picture.
#pragma once

#include "documents/services.h"
#include "graphs/biggraph.h"
#include "platform/graphpicture.h"
#include "workspace/workspace.h"

#include <QImage>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace statrix {

class GraphImage;

class GraphWindow : public QWidget {
    Q_OBJECT
public:
    // `parent` is the main window: the popup stays on top of it.
    GraphWindow(const Workspace& ws, Platform& platform, QWidget* parent = nullptr);

    // DrawBigGraph: draws the chosen kind for the chosen column at the size of the window.
    void DrawBigGraph();

    // Selects an analysis column (1 to 250) and a kind (0 to 6) without drawing.
    void Select(int column, int kind);
    // Selects, shows and draws (a click on the graph strip, "Big Graph").
    void ShowGraph(int column, int kind);
    // Tools "Graphs": shows the window with its current choices.
    void ShowGraphs();
    // Tools "Distribution fitting": shows the window with "Dist Fit" chosen.
    void ShowDistributionFitting();
    // "Copy This Graph": draws column and kind without showing the window and puts the picture
    // on the clipboard.
    void CopyGraph(int column, int kind);

    graphs::BigGraphChoice Choice() const;
    // The picture shown, at the screen's device pixel ratio, and the drawing it was painted from
    // (what "Copy" and "Save picture..." render).
    const QImage& Picture() const { return picture_; }
    const GraphDrawing& Drawing() const { return drawing_; }
    const std::string& CurrentValue() const { return currentValue_; }

    // Popup entries of the picture.
    void CopyPicture();      // "Copy"
    void CopyCurrentValue(); // "Copy current value"
    void SavePictureAs();    // "Save picture..."

    // The value read-out for pointer position (x, y) in the picture; updates the tooltip text.
    void ReadOut(int x, int y);

    // The interactions the ANOVA found aliased (DoeAliasedInteractions), which the DOE effects
    // graph draws dashed; the owner keeps them current. None: every interaction counts as
    // estimated.
    void SetDoeAliased(const std::vector<char>* aliased) { doeAliased_ = aliased; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlacePanel();
    // The width of the controls right of the picture: the fixed strip, or what the widest of
    // their texts needs in the window's font.
    int PanelWidth() const;
    void Render(const graphs::BigGraphChoice& choice, int clientWidth, int clientHeight);
    void UpdateSameAxisVisibility();
    void ShowModeKinds();
    void onColumnChanged();
    void onGraphKindClicked();
    void onHelpClicked();

    const graphs::GraphInput in_; // the parts of the workspace the graphs read
    Platform& platform_;
    QComboBox* columnCombo = nullptr;
    QCheckBox* squareCheck = nullptr;
    QGroupBox* graphKindRadio = nullptr;
    QButtonGroup* radioButtons_ = nullptr;
    QCheckBox* sameAxisCheck = nullptr;
    QCheckBox* spreadCheck = nullptr; // "± SD": the DOE effects graph's mean ± sd lines
    QPushButton* helpButton = nullptr;
    QPlainTextEdit* summaryMemo = nullptr;
    GraphImage* graphImage = nullptr;
    QMenu* popup_ = nullptr;
    QImage picture_;
    GraphDrawing drawing_;
    graphs::BigGraphChoice drawnChoice_;
    bool drawnSpread_ = false;
    const std::vector<char>* doeAliased_ = nullptr;
    std::string currentValue_;
    bool selecting_ = false;
};

} // namespace statrix
