#ifndef LENSCTL_H
#define LENSCTL_H
/*
 * lensctl: finds the machine's video-capture devices, binds one of them and reads and writes the
 * controls of its camera's UVC extension unit.
 *
 * Calling order: enum_devices (or first_video_device) binds the first camera, next_video_device
 * moves on to the next one, create_xu_handle opens the bound camera's extension unit,
 * get_property and set_property any number of times, then close_xu_handle and enum_exit.
 * The library keeps one such state for the whole process.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Results are HRESULT codes; a negative value is a failure. */
#ifndef _HRESULT_DEFINED
#define _HRESULT_DEFINED
typedef int32_t HRESULT;
#endif

#ifndef S_OK
#define S_OK ((HRESULT)0)
#endif
#ifndef S_FALSE
#define S_FALSE ((HRESULT)1)
#endif
#ifndef E_POINTER
#define E_POINTER ((HRESULT)0x80004003)
#endif
#ifndef E_FAIL
#define E_FAIL ((HRESULT)0x80004005)
#endif
#ifndef E_HANDLE
#define E_HANDLE ((HRESULT)0x80070006)
#endif
#ifndef E_INVALIDARG
#define E_INVALIDARG ((HRESULT)0x80070057)
#endif

#ifdef LENSCTL_BUILD
#define LENSCTL_API __attribute__((visibility("default")))
#else
#define LENSCTL_API
#endif

/* Binds the first video-capture device. S_FALSE: the machine has none. */
LENSCTL_API HRESULT enum_devices(void);
/* The same function as enum_devices. */
LENSCTL_API HRESULT first_video_device(void);
/* Binds the next video-capture device; E_FAIL without an enumeration or past the last one. */
LENSCTL_API HRESULT next_video_device(void);
/* Ends the enumeration and releases the bound device; an open handle stays usable. */
LENSCTL_API void enum_exit(void);

/* Opens the bound camera's extension unit. E_POINTER: no device is bound. */
LENSCTL_API HRESULT create_xu_handle(void);
/* Closes the extension-unit handle; does nothing without one. */
LENSCTL_API void close_xu_handle(void);

/* Reads control `control_id` of the extension unit into `size` bytes of `data`.
 * E_FAIL when size differs from the control's length. */
LENSCTL_API HRESULT get_property(uint32_t control_id, uint32_t size, void* data);
/* Writes `size` bytes of `data` to control `control_id` of the extension unit. */
LENSCTL_API HRESULT set_property(uint32_t control_id, uint32_t size, const void* data);

#ifdef __cplusplus
}
#endif

#endif
