// Keeps the platform library non-empty while its services are being written.
namespace platform { void PlatformAnchor() {} }
