#pragma once
// The main window's choice of camera: lists the video devices in the Setup Source combo, opens
// them in turn, reads their video and still sizes, recognises the known cameras and builds the
// two size menus behind the "L" buttons; a new choice in the combo or a menu reopens the device.
// Every step writes its line to the run log.
//
// The main window holds one and forwards its handlers (EnumerateCameras at set-up, the "R" and
// "L" buttons, the combo's selection change, the size menus' commands, device events). It reads
// and writes the camera members of the shared state and drives the main window's controls by
// their ids. GUI thread.
#include "platform/ui/CMenu.h"

#include <QString>

#include <functional>
#include <memory>

class CDialog;
class DeviceChangeDebouncer;
struct SharedState;

class CameraSelection
{
public:
    // Controls of the main window.
    static constexpr int IDC_SOURCE = 1021;
    static constexpr int IDC_RESET = 1018;
    static constexpr int IDC_VIDEO_SIZE = 1019;
    static constexpr int IDC_STILL_SIZE = 1582;
    static constexpr int IDC_IMPORT_IMAGE = 1013;
    // Menu commands: video sizes, still sizes.
    static constexpr int ID_VIDEO_SIZE_FIRST = 32800;
    static constexpr int ID_VIDEO_SIZE_LAST = 32820;
    static constexpr int ID_STILL_SIZE_FIRST = 32900;
    static constexpr int ID_STILL_SIZE_LAST = 32920;

    using Log = std::function<void(const QString&)>;
    // mainWindow holds the controls above; log writes a line of the run log.
    CameraSelection(SharedState& state, CDialog& mainWindow, Log log);
    ~CameraSelection();

    void EnumerateCameras();
    void OpenVideoDevice(int deviceIndex);
    void BuildResolutionMenus();

    void OnReset(); // "R"
    void OnVideoSizeButton(); // "L" of the video sizes
    void OnStillSizeButton(); // "L" of the still sizes
    void OnSourceChange(); // the combo's selection changed
    // Menu commands 32800 + k and 32900 + k; false for a command it does not handle.
    bool OnCommand(int id);
    void OnVideoSizeCommand(int k);
    void OnStillSizeCommand(int k);
    // A video device came or went: the cameras are enumerated again once the burst of events
    // that one camera makes has passed.
    void OnDeviceChange();
    bool IsReenumerationPending() const;

    // Hands the capabilities indices of the chosen sizes to the engine, as set-up does after the
    // enumeration; a position outside its list is passed over.
    void ApplyChosenSizes();

    const CMenu& VideoSizeMenu() const { return m_menuVideoSize; }
    const CMenu& StillSizeMenu() const { return m_menuStillSize; }

private:
    void IdentifyByVendorAndProduct(const QString& secondKindLog);
    void IdentifyByName();
    void ForgetIdentity();
    void ReadSizes();
    // Reopens the selected device when the indices chosen for the menus differ from those its
    // graph was built with.
    void ReopenForChosenSizes();
    int Selection() const;
    void ShowMenu(CMenu& menu, int buttonId);
    void SetButton(int id, const QString& text, bool enable);

    SharedState& m_state;
    CDialog& m_window;
    Log m_log;
    CMenu m_menuVideoSize;
    CMenu m_menuStillSize;
    std::unique_ptr<DeviceChangeDebouncer> m_debouncer;
};
