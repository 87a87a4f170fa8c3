/*
 * Lists the video devices into the source combo, then opens each one in turn to read its video and
 * still sizes and to recognise its kind. The first device of the first kind stays open; if there
 * is none, the last device does. The shared state's size lists, positions, counts and identity
 * flags always describe the device left open. BuildResolutionMenus turns those lists into the two
 * popup menus, and it must run after the sizes are read and the device identified. A menu command
 * or a combo change sets the engine's format indices first and then reopens the device, because a
 * graph runs with the indices it was built with.
 */
#include "capture/CameraSelection.h"

#include "capture/CCaptureVideo.h"
#include "capture/CCaptureView.h"
#include "capture/CapturedPicture.h"
#include "core/SharedState.h"
#include "platform/twain/Twain.h"
#include "platform/ui/CDialog.h"
#include "platform/video/DeviceChangeDebouncer.h"

#include <QComboBox>

namespace {

// The vendor and product texts the engine reports for the two known camera kinds; a kind is
// recognised only when both texts match exactly.
const QString kFirstKindVendor = QStringLiteral("vid_0979");
const QString kFirstKindProduct = QStringLiteral("pid_0278");
const QString kSecondKindVendor = QStringLiteral("vid_0ac8");
const QString kSecondKindProduct = QStringLiteral("pid_3610");
// Whole, case-sensitive device names, compared in IdentifyByName with the text of the combo's
// current entry.
const QString kUsb2860 = QStringLiteral("USB 2860 Device");
const QString kLogitech = QStringLiteral("Logitech Quickam for Notebooks Pro");

// Two log lines for the second kind: the first when a device is opened by enumeration or a combo
// change, the second when a size menu reopens it.
const QString kSecondKindFound = QStringLiteral("Device Vimicro UVC SN:0AC8-3610 was found!");
const QString kSecondKindFoundAgain = QStringLiteral("Device SN:0AC8-3610 was found!");

// The upscale items that follow the listed still sizes: 2, 3 and 3.15 times the largest.
constexpr int kUpscaleItems = 3;
// Item 0 gives 2, item 1 gives 3, and any other item, including one past 2, gives 3.15.
float UpscaleScale(int item)
{
    return item == 0 ? 2.0f : item == 1 ? 3.0f : 3.15f;
}

// A size menu's item: "position : width x height".
void AppendSizeItem(CMenu& menu, int firstId, int position, const QSize& size)
{
    // The command id is firstId + position, so OnCommand gets the position back by subtraction;
    // the third video size, position 2, is command 32802. OnCommand accepts ids only up to the
    // matching _LAST, which covers positions 0 to 20.
    menu.AppendMenu(MF_STRING, firstId + position,
        QString::asprintf("%d : %d x %d", position, size.width(), size.height()));
}

} // namespace

// The debouncer's callback calls EnumerateCameras on this object; the debouncer is a member, so it
// is destroyed together with the object it calls back.
CameraSelection::CameraSelection(SharedState& state, CDialog& mainWindow, Log log)
    : m_state(state)
    , m_window(mainWindow)
    , m_log(std::move(log))
    , m_debouncer(std::make_unique<DeviceChangeDebouncer>([this] { EnumerateCameras(); }))
{
}

// Defined here rather than in the header because the unique_ptr's deleter needs the complete
// DeviceChangeDebouncer type.
CameraSelection::~CameraSelection() = default;

void CameraSelection::SetButton(int id, const QString& text, bool enable)
{
    m_window.SetDlgItemText(id, text);
    m_window.EnableDlgItem(id, enable);
}

int CameraSelection::Selection() const
{
    // -1 when the combo is missing or has no current entry, which callers take to mean no device.
    auto* combo = m_window.GetDlgItem<QComboBox>(IDC_SOURCE);
    return combo ? combo->currentIndex() : -1;
}

void CameraSelection::ForgetIdentity()
{
    // Only the kind flags, the upscale flag and the serial are cleared here; the name flags are
    // reset separately by IdentifyByName.
    m_state.m_bCameraKindA = false;
    m_state.m_bCameraKindB = false;
    m_state.m_bStillUpscale = false;
    // The hair measurement reads its calibration by the serial: never another camera's.
    m_state.m_strCameraSerial.clear();
}

void CameraSelection::IdentifyByVendorAndProduct(const QString& secondKindLog)
{
    // Forgetting first means a device of neither kind, or a missing engine, ends with no kind, no
    // upscale and no serial.
    ForgetIdentity();
    CCaptureVideo* video = m_state.m_captureVideo;
    if (!video)
        return;
    const QString vendor = video->VendorText();
    const QString product = video->ProductText();
    if (vendor == kFirstKindVendor && product == kFirstKindProduct) {
        // Only the first kind turns on the upscale items that BuildResolutionMenus appends to the
        // still menu.
        m_state.m_bStillUpscale = true;
        m_state.m_bCameraKindA = true;
        m_log(QStringLiteral("Device SN:0979-0278 was found!"));
        m_state.m_strCameraSerial = QStringLiteral("SN09790278");
    } else if (vendor == kSecondKindVendor && product == kSecondKindProduct) {
        m_state.m_bCameraKindB = true;
        m_log(secondKindLog);
        m_state.m_strCameraSerial = QStringLiteral("SN0AC83610");
    }
}

void CameraSelection::IdentifyByName()
{
    // Both name flags are reset first, so an unmatched or empty name leaves both false.
    m_state.m_bUsb2860 = false;
    m_state.m_bLogitech = false;
    auto* combo = m_window.GetDlgItem<QComboBox>(IDC_SOURCE);
    const QString name = combo ? combo->currentText() : QString();
    if (name == kUsb2860) {
        m_state.m_bUsb2860 = true;
        m_log(QStringLiteral("USB 2860 Device was found!"));
    } else if (name == kLogitech) {
        m_state.m_bLogitech = true;
        m_log(QStringLiteral("Device Logitech Quickam for Notebooks Pro was found!"));
    }
}

void CameraSelection::ReadSizes()
{
    CCaptureVideo* video = m_state.m_captureVideo;
    // The lists describe the open camera only: a camera without sizes leaves none of another's.
    m_state.m_videoSizes.clear();
    m_state.m_stillSizes.clear();
    // Positions go back to 0 before the reads; the engine can then write its own default position
    // through the pointer. Without an engine both counts are 0.
    m_state.m_nVideoSizePos = 0;
    m_state.m_nStillSizePos = 0;
    m_log(QStringLiteral("Find video size..."));
    m_state.m_nVideoSizeCount
        = video ? video->GetVideoSizes(m_state.m_videoSizes, &m_state.m_nVideoSizePos) : 0;
    m_log(QString::asprintf("%d video size was(were) found!", m_state.m_nVideoSizeCount));
    m_log(QStringLiteral("Find still size..."));
    m_state.m_nStillSizeCount
        = video ? video->GetStillSizes(m_state.m_stillSizes, &m_state.m_nStillSizePos) : 0;
    m_log(QString::asprintf("%d still size was(were) found!", m_state.m_nStillSizeCount));
}

void CameraSelection::EnumerateCameras()
{
    // The combo, the size lists, the counts, the positions and the TWAIN flags are reset, and the
    // device is closed with format indices 0. Each device in the loop therefore opens with its
    // first formats.
    CCaptureVideo* video = m_state.m_captureVideo;
    auto* combo = m_window.GetDlgItem<QComboBox>(IDC_SOURCE);
    if (combo)
        combo->clear();
    m_state.m_videoSizes.clear();
    m_state.m_stillSizes.clear();
    m_state.m_nVideoSizeCount = 0;
    m_state.m_nStillSizeCount = 0;
    m_state.m_nVideoSizePos = 0;
    m_state.m_nStillSizePos = 0;
    m_state.m_bTwainAvailable = false;
    m_state.m_bTwainSelected = false;
    if (video) {
        video->SetVideoFormatIndex(0);
        video->SetStillFormatIndex(0);
        video->CloseDevice();
    }

    // -1 when the engine or the combo is missing, which takes the no-device branch just as an
    // empty list does.
    const int count = video && combo ? video->FillDeviceList(combo) : -1;
    if (count < 1) {
        m_log(QStringLiteral("No device is found!"));
        ForgetIdentity();
        m_state.m_bLogitech = false;
        m_state.m_bUsb2860 = false;
    } else {
        m_log(QString::asprintf("%d ds devices found!", count));
        m_state.m_bStillUpscale = false;
        m_state.m_fStillScale = 0;
        m_log(QStringLiteral("start init video...!"));
        m_state.m_bCameraKindA = false;
        m_state.m_bCameraKindB = false;
        m_state.m_bLogitech = false;
        // Defaults to the last device, which is the one the loop leaves open when no first-kind
        // camera is found.
        int chosen = count - 1;
        // Each pass rebuilds the graph, rereads the sizes and identifies the device again, so
        // after a break or the last pass the shared lists and flags belong to device chosen.
        for (int i = 0; i < count; ++i) {
            m_log(QString::asprintf("init video %d!", i));
            OpenVideoDevice(i);
            ReadSizes();
            IdentifyByVendorAndProduct(kSecondKindFound);
            // The first-kind camera stays open; without one, the last device does.
            if (m_state.m_bCameraKindA) {
                chosen = i;
                break;
            }
        }
        {
            // The blocker stops the combo's change signal, so this selection does not reach
            // OnSourceChange. The combo is non-null here because count is at least 1 only when a
            // combo was passed.
            const QSignalBlocker blocker(combo);
            combo->setCurrentIndex(chosen);
        }
        // Name identification reads the combo's current text, so it must come after
        // setCurrentIndex.
        IdentifyByName();
    }

    m_window.EnableDlgItem(IDC_SOURCE, true);
    m_window.EnableDlgItem(IDC_IMPORT_IMAGE, true);
    // The menus are rebuilt even when no device was found: with counts of 0, both size buttons
    // show X and are disabled.
    BuildResolutionMenus();
    // BuildResolutionMenus has just set the format indices from the default positions; the device
    // is reopened only if these differ from the indices 0 it was opened with.
    if (count >= 1)
        ReopenForChosenSizes();

    if (video) {
        // Set after any reopen, so the graph that ends up running has the capture file name and a
        // cleared ready flag.
        video->SetImageFileName(m_state.m_strCaptureFile);
        video->ClearImageReady();
    }
    m_log(QStringLiteral("Reset device finished!"));
}

void CameraSelection::OpenVideoDevice(int deviceIndex)
{
    // The device is closed and then rebuilt with whatever format indices were set beforehand, so
    // callers set the indices first. The video area is null when there is no view.
    CCaptureVideo* video = m_state.m_captureVideo;
    m_log(QStringLiteral("close video device..."));
    if (video)
        video->CloseDevice();
    m_log(QStringLiteral("start video device init..."));
    CCaptureView* view = m_state.m_captureView;
    if (video)
        video->BuildCaptureGraph(deviceIndex, view ? view->VideoArea() : nullptr);
    m_log(QString::asprintf("init video device %d ok!", deviceIndex));
    if (view)
        view->EnableCaptureButtons(true);
    m_log(QString::asprintf("Initial video device %d ok!", deviceIndex));
}

void CameraSelection::ReopenForChosenSizes()
{
    CCaptureVideo* video = m_state.m_captureVideo;
    const int selection = Selection();
    // The graph runs with the indices it was built with; the sizes the buttons show must be the
    // ones it runs with.
    if (video && selection >= 0 && video->HasCamera() && video->FormatIndicesChanged())
        OpenVideoDevice(selection);
}

void CameraSelection::BuildResolutionMenus()
{
    CCaptureVideo* video = m_state.m_captureVideo;
    m_menuVideoSize.DestroyMenu();
    // The count is capped by both the reported count and the list length so indexing stays in
    // range. The position is clamped only for the index; the button shows the stored position as
    // it is.
    const int videoCount
        = std::min<int>(m_state.m_nVideoSizeCount, static_cast<int>(m_state.m_videoSizes.size()));
    if (videoCount > 0) {
        const int position = std::clamp(m_state.m_nVideoSizePos, 0, videoCount - 1);
        if (video)
            video->SetVideoFormatIndex(m_state.m_videoSizes[position].capsIndex);
        SetButton(IDC_VIDEO_SIZE, QString::number(m_state.m_nVideoSizePos), true);
        m_log(QString::asprintf("Video resolution of dev 0 updated! %d video options found! "
                                "Initialed to selection %d!",
            m_state.m_nVideoSizeCount, m_state.m_nVideoSizePos));
        m_menuVideoSize.CreatePopupMenu();
        for (int i = 0; i < videoCount; ++i) {
            const CaptureSize& size = m_state.m_videoSizes[i];
            AppendSizeItem(m_menuVideoSize, ID_VIDEO_SIZE_FIRST, i, QSize(size.width, size.height));
        }
    } else {
        SetButton(IDC_VIDEO_SIZE, QStringLiteral("X"), false);
    }
    m_log(QString::asprintf("%d video size menu!", m_state.m_nVideoSizeCount));

    m_menuStillSize.DestroyMenu();
    const int stillCount
        = std::min<int>(m_state.m_nStillSizeCount, static_cast<int>(m_state.m_stillSizes.size()));
    if (stillCount > 0) {
        // The upscale items lie past the list: they take their size from its last entry.
        const int position = std::clamp(m_state.m_nStillSizePos, 0, stillCount - 1);
        if (video)
            video->SetStillFormatIndex(m_state.m_stillSizes[position].capsIndex);
        SetButton(IDC_STILL_SIZE, QString::number(m_state.m_nStillSizePos), true);
        m_log(QString::asprintf("Still resolution of dev 0 updated! %d still options found!  "
                                "Initialed to selection %d!",
            m_state.m_nStillSizeCount, m_state.m_nStillSizePos));
        m_menuStillSize.CreatePopupMenu();
        for (int i = 0; i < stillCount; ++i) {
            const CaptureSize& size = m_state.m_stillSizes[i];
            AppendSizeItem(m_menuStillSize, ID_STILL_SIZE_FIRST, i, QSize(size.width, size.height));
        }
        m_log(QString::asprintf("%d still size menu!", m_state.m_nStillSizeCount));
        // The upscale items are numbered from stillCount upward. With 4 listed sizes they are
        // items 4, 5 and 6, at scales 2, 3 and 3.15 of the last listed size.
        if (m_state.m_bStillUpscale) {
            // Each item shows the size the still is upscaled to when it is chosen.
            const CaptureSize& last = m_state.m_stillSizes[stillCount - 1];
            for (int item = 0; item < kUpscaleItems; ++item)
                AppendSizeItem(m_menuStillSize, ID_STILL_SIZE_FIRST, stillCount + item,
                    UpscaledStillSize(QSize(last.width, last.height), UpscaleScale(item)));
            m_log(QStringLiteral("3 more still size menu!"));
        }
    } else {
        SetButton(IDC_STILL_SIZE, QStringLiteral("X"), false);
    }
}

void CameraSelection::ApplyChosenSizes()
{
    CCaptureVideo* video = m_state.m_captureVideo;
    if (!video)
        return;
    const auto& videoSizes = m_state.m_videoSizes;
    const auto& stillSizes = m_state.m_stillSizes;
    const int v = m_state.m_nVideoSizePos;
    // A still position past the list, meaning an upscale item, is capped to the last entry, the
    // same format OnStillSizeCommand uses. With an empty list s is -1 and the still index is not
    // set.
    const int s = std::min<int>(m_state.m_nStillSizePos, static_cast<int>(stillSizes.size()) - 1);
    if (v >= 0 && v < static_cast<int>(videoSizes.size()))
        video->SetVideoFormatIndex(videoSizes[v].capsIndex);
    if (s >= 0)
        video->SetStillFormatIndex(stillSizes[s].capsIndex);
}

void CameraSelection::OnReset()
{
    m_log(QStringLiteral("Hard reset device!"));
    EnumerateCameras();
}

void CameraSelection::ShowMenu(CMenu& menu, int buttonId)
{
    QWidget* button = m_window.GetDlgItem(buttonId);
    if (!button || !menu.IsMenu())
        return;
    // The menu opens below the button's bottom-left corner. TPM_RETURNCMD makes TrackPopupMenu
    // return the chosen id, or 0 when dismissed, and the id is then dispatched through OnCommand.
    const QPoint at = button->mapToGlobal(QPoint(0, button->height()));
    const int command
        = menu.TrackPopupMenu(TPM_RIGHTBUTTON | TPM_RETURNCMD, at.x(), at.y(), &m_window);
    if (command != 0)
        OnCommand(command);
}

void CameraSelection::OnVideoSizeButton()
{
    // No menu opens while there are no sizes, which matches the disabled X button.
    if (m_state.m_nVideoSizeCount > 0)
        ShowMenu(m_menuVideoSize, IDC_VIDEO_SIZE);
}

void CameraSelection::OnStillSizeButton()
{
    if (m_state.m_nStillSizeCount > 0)
        ShowMenu(m_menuStillSize, IDC_STILL_SIZE);
}

bool CameraSelection::OnCommand(int id)
{
    // Both ranges are inclusive, 21 ids each; any other id is left for the caller to handle.
    if (id >= ID_VIDEO_SIZE_FIRST && id <= ID_VIDEO_SIZE_LAST) {
        OnVideoSizeCommand(id - ID_VIDEO_SIZE_FIRST);
        return true;
    }
    if (id >= ID_STILL_SIZE_FIRST && id <= ID_STILL_SIZE_LAST) {
        OnStillSizeCommand(id - ID_STILL_SIZE_FIRST);
        return true;
    }
    return false;
}

void CameraSelection::OnVideoSizeCommand(int k)
{
    // Only listed sizes are accepted. Identification runs again after the reopen, so the kind
    // flags, upscale flag and serial are rebuilt from the device now open.
    if (k < 0 || k >= static_cast<int>(m_state.m_videoSizes.size()))
        return;
    m_state.m_nVideoSizePos = k;
    m_window.SetDlgItemText(IDC_VIDEO_SIZE, QString::number(k));
    if (CCaptureVideo* video = m_state.m_captureVideo)
        video->SetVideoFormatIndex(m_state.m_videoSizes[k].capsIndex);
    const int selection = Selection();
    m_log(QString::asprintf("init video %d!", selection - 1));
    OpenVideoDevice(selection);
    IdentifyByVendorAndProduct(kSecondKindFoundAgain);
    IdentifyByName();
}

void CameraSelection::OnStillSizeCommand(int k)
{
    const int listed = static_cast<int>(m_state.m_stillSizes.size());
    // Any k at or past the listed sizes is taken as an upscale item. With 4 listed sizes, k = 5
    // captures at the last size's format with scale UpscaleScale(1) = 3. A scale of 0 means no
    // upscale.
    if (k < 0 || listed == 0)
        return;
    m_state.m_nStillSizePos = k;
    m_window.SetDlgItemText(IDC_STILL_SIZE, QString::number(k));
    CCaptureVideo* video = m_state.m_captureVideo;
    if (k < listed) {
        if (video)
            video->SetStillFormatIndex(m_state.m_stillSizes[k].capsIndex);
        m_state.m_fStillScale = 0;
    } else {
        if (video)
            video->SetStillFormatIndex(m_state.m_stillSizes[listed - 1].capsIndex);
        m_state.m_fStillScale = UpscaleScale(k - listed);
    }
    // Unlike OnSourceChange, the size lists are not read again here, so the menus stay as they
    // were built.
    OpenVideoDevice(Selection());
    IdentifyByVendorAndProduct(kSecondKindFoundAgain);
    IdentifyByName();
}

void CameraSelection::OnSourceChange()
{
    // The sequence is: close the device with indices 0, open the selected device, identify it,
    // read its sizes, build the menus, and reopen if the default sizes differ from indices 0.
    // Identification must come before BuildResolutionMenus, which reads the upscale flag.
    CCaptureVideo* video = m_state.m_captureVideo;
    m_log(QStringLiteral("Device was changed!"));
    m_state.m_bTwainSelected = false;
    TwainSourceChanged();
    if (video) {
        video->CloseDevice();
        video->SetVideoFormatIndex(0);
        video->SetStillFormatIndex(0);
    }
    m_state.m_bLogitech = false;
    ForgetIdentity();
    const int selection = Selection();
    // With no selection the device stays closed and its identity cleared; the menus and size lists
    // are left untouched.
    if (selection < 0)
        return;
    m_state.m_bStillUpscale = false;
    m_state.m_fStillScale = 0;
    m_log(QStringLiteral("start init video...!"));
    OpenVideoDevice(selection);
    IdentifyByVendorAndProduct(kSecondKindFound);
    IdentifyByName();

    m_state.m_videoSizes.clear();
    m_state.m_stillSizes.clear();
    m_state.m_nVideoSizePos = 0;
    m_state.m_nStillSizePos = 0;
    m_state.m_nVideoSizeCount
        = video ? video->GetVideoSizes(m_state.m_videoSizes, &m_state.m_nVideoSizePos) : 0;
    m_state.m_nStillSizeCount
        = video ? video->GetStillSizes(m_state.m_stillSizes, &m_state.m_nStillSizePos) : 0;
    BuildResolutionMenus();

    if (m_state.m_nVideoSizeCount > 0) {
        if (video)
            video->SetVideoFormatIndex(m_state.m_videoSizes[m_state.m_nVideoSizePos].capsIndex);
        m_window.SetDlgItemText(IDC_VIDEO_SIZE, QString::number(m_state.m_nVideoSizePos));
        m_log(QString::asprintf("Video resolution of dev %d updated! %d video options found! "
                                "Initialed to selection %d!",
            selection, m_state.m_nVideoSizeCount, m_state.m_nVideoSizePos));
    } else {
        m_window.SetDlgItemText(IDC_VIDEO_SIZE, QStringLiteral("X"));
    }
    if (m_state.m_nStillSizeCount > 0) {
        if (video)
            video->SetStillFormatIndex(m_state.m_stillSizes[m_state.m_nStillSizePos].capsIndex);
        m_window.SetDlgItemText(IDC_STILL_SIZE, QString::number(m_state.m_nStillSizePos));
        m_log(QString::asprintf("Still resolution of dev %d updated! %d still options found!  "
                                "Initialed to selection %d!",
            selection, m_state.m_nStillSizeCount, m_state.m_nStillSizePos));
    } else {
        m_window.SetDlgItemText(IDC_STILL_SIZE, QStringLiteral("X"));
    }
    ReopenForChosenSizes();
    m_log(QString::asprintf("init video %d ended!", selection));
}

void CameraSelection::OnDeviceChange()
{
    // The enumeration itself is left to the callback given to the debouncer in the constructor.
    m_debouncer->Notify();
}

bool CameraSelection::IsReenumerationPending() const
{
    return m_debouncer->IsPending();
}
