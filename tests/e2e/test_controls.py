"""The custom controls as a person sees them, in both programs: the stop window's XP-style
button, the owner-drawn menu, the skinned record-list header and the About box's link. Colours
are checked at a few known places of real screenshots; sizes follow the desktop's DPI, so the
module holds in a prefix set to 96 DPI and in one set to 144 DPI."""

import stat
import subprocess
import time

import harness
from harness import DesktopTestCase

STOP_WINDOW_CLASS = "QuorvaneStopWindow"
IDC_RECORD = 1000
IDC_STOP_BUTTON = 1002
IDC_RECORD_LIST = 1020
IDC_ABOUT_LINK = 1025
IDM_ABOUT = 32784
POLL_S = 0.2
DEADLINE_S = 10

PANEL_OUTLINE = (36, 93, 219)
BUTTON_BORDER = (0, 60, 116)
HOVER_LEFT_EDGE = (250, 196, 88)
MENU_BACKGROUND = (140, 190, 235)
MENU_ICON_COLUMN = (236, 233, 216)
HELP_IMAGE_BLUE = (47, 107, 196)
HEADER_TOP = (247, 250, 254)
HEADER_BOTTOM = (185, 207, 234)
LINK = (0, 0, 238)
VISITED_LINK = (85, 26, 139)


class Picture:
    """A screenshot's pixels, read through ImageMagick as binary PPM."""

    def __init__(self, path):
        data = subprocess.run(["convert", str(path), "ppm:-"], capture_output=True, check=True, timeout=30).stdout
        fields = data.split(maxsplit=4)
        self.width, self.height = int(fields[1]), int(fields[2])
        self.pixels = fields[4]

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.pixels[i:i + 3])

    def find(self, colour, left, top, right, bottom, tolerance=6):
        """Whether some pixel of the area has the colour."""
        return any(close(self.at(x, y), colour, tolerance)
                   for y in range(max(top, 0), min(bottom, self.height))
                   for x in range(max(left, 0), min(right, self.width)))


def close(actual, expected, tolerance=6):
    return all(abs(a - e) <= tolerance for a, e in zip(actual, expected))


class ControlsTest(DesktopTestCase):

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        result = cls.session.desktop.run(cls.session.driver, "screen-dpi", timeout=60)
        cls.dpi = harness.driver_numbers(result.stdout, "dpi")[0]

    def scaled(self, pixels):
        return (pixels * self.dpi + 48) // 96

    def rect(self, *command):
        result = self.driver_ok(*command)
        return harness.driver_numbers(result.stdout, "rect")

    def picture(self, label):
        return Picture(self.screenshot(label))

    def wait_picture(self, label, condition):
        """Screenshots until one shows what the condition looks for; the last one is returned."""
        deadline = time.monotonic() + DEADLINE_S
        while True:
            picture = self.picture(label)
            if condition(picture) or time.monotonic() > deadline:
                return picture
            time.sleep(POLL_S)

    def test_stop_button_shows_gradient_blue_border_and_hover_frame(self):
        edge = 2  # the system's edge width inside the border
        for program in harness.PROGRAMS:
            with self.subTest(program.name), self.start_program(program):
                self.wait_window(program.window_class)
                record = self.rect("control-rect", program.window_class, IDC_RECORD)
                self.click(((record[0] + record[2]) // 2, (record[1] + record[3]) // 2))
                panel = self.wait_window(STOP_WINDOW_CLASS).rect
                left, top, right, bottom = self.rect("control-rect", STOP_WINDOW_CLASS, IDC_STOP_BUTTON)
                middle_y = (top + bottom) // 2

                shot = self.picture(program.name + ".stop")
                self.assertTrue(close(shot.at(panel[0], middle_y), PANEL_OUTLINE), shot.at(panel[0], middle_y))
                self.assertTrue(close(shot.at(left, middle_y), BUTTON_BORDER), shot.at(left, middle_y))
                face_top = shot.at(left + 8, top + edge + 1)
                face_bottom = shot.at(left + 8, bottom - edge - 2)
                self.assertTrue(all(c >= 250 for c in face_top), f"face top {face_top}")
                self.assertLess(face_bottom[0], face_top[0] - 8, f"face bottom {face_bottom}")
                self.assertLess(face_bottom[0], face_bottom[2], "the face runs to a bluish tone")

                self.xdotool("mousemove", left + 8, middle_y)
                hovered = self.wait_picture(program.name + ".stop-hover",
                                            lambda p: close(p.at(left + edge, middle_y), HOVER_LEFT_EDGE))
                self.assertTrue(close(hovered.at(left + edge, middle_y), HOVER_LEFT_EDGE),
                                hovered.at(left + edge, middle_y))

    def test_menu_drop_down_has_icon_column_light_blue_items_and_help_image(self):
        for program in harness.PROGRAMS:
            with self.subTest(program.name), self.start_program(program):
                self.give_keyboard(program.window_class)
                self.key("alt+h")
                left, top, right, bottom = self.rect("menu-rect", 5000)
                shot = self.picture(program.name + ".help-menu")
                middle_y = (top + bottom) // 2  # the middle item, "Update", is not selected
                column_x = next((x for x in range(left, right) if close(shot.at(x, middle_y), MENU_ICON_COLUMN)),
                                None)
                self.assertIsNotNone(column_x, "no icon column")
                self.assertLess(column_x - left, 6, "the icon column starts at the item's left")
                self.assertTrue(close(shot.at(column_x + self.scaled(21), middle_y), MENU_ICON_COLUMN))
                self.assertTrue(close(shot.at(right - 8, middle_y), MENU_BACKGROUND), shot.at(right - 8, middle_y))
                image_area = (column_x, bottom - self.scaled(30), column_x + self.scaled(22), bottom)
                self.assertTrue(shot.find(HELP_IMAGE_BLUE, *image_area), "no Help image on the last item")
                self.key("Escape", "Escape")

    def test_record_list_header_is_20_pixels_high_and_drawn_from_the_skin(self):
        for program in harness.PROGRAMS:
            with self.subTest(program.name), self.start_program(program):
                self.wait_window(program.window_class)
                left, top, right, bottom = self.rect("list-header-rect", program.window_class, IDC_RECORD_LIST)
                self.assertEqual(bottom - top, self.scaled(20))
                shot = self.picture(program.name + ".header")
                self.assertTrue(close(shot.at(left + 10, top), HEADER_TOP, 4), shot.at(left + 10, top))
                self.assertTrue(close(shot.at(left + 10, bottom - 1), HEADER_BOTTOM, 4), shot.at(left + 10, bottom - 1))
                self.assertTrue(close(shot.at(right - 3, bottom - 1), HEADER_BOTTOM, 4), "right of the last column")

    def test_about_link_shows_link_colours_and_opens_its_address(self):
        browser_log = self.install_stand_in_browser()
        for program in harness.PROGRAMS:
            with self.subTest(program.name), self.start_program(program):
                self.wait_window(program.window_class)
                self.driver("post-command", program.window_class, IDM_ABOUT)
                caption = "About " + program.name
                self.driver("wait-dialog", caption, 10000)
                result = self.driver("dialog-control", caption, IDC_ABOUT_LINK)
                link = harness.driver_numbers(result.stdout, "rect")
                address = next(line[5:] for line in result.stdout.replace("\r", "").splitlines()
                               if line.startswith("text "))
                self.assertTrue(self.picture(program.name + ".link").find(LINK, *link), "no link colour")
                browser_log.unlink(missing_ok=True)

                self.click(((link[0] + link[2]) // 2, (link[1] + link[3]) // 2))
                self.xdotool("mousemove", link[0], link[3] + 40)

                deadline = time.monotonic() + DEADLINE_S
                while not browser_log.exists() and time.monotonic() < deadline:
                    time.sleep(POLL_S)
                self.assertTrue(browser_log.exists(), "the browser was not started")
                self.assertIn(address, browser_log.read_text())
                visited = self.wait_picture(program.name + ".link-visited", lambda p: p.find(VISITED_LINK, *link))
                self.assertTrue(visited.find(VISITED_LINK, *link), "no visited colour")

    def install_stand_in_browser(self):
        """Wine opens addresses with the programs named in its WineBrowser key: a script that logs them."""
        artifacts = self.session.artifacts
        log = artifacts / "browser.log"
        script = artifacts / "stand-in-browser.sh"
        script.write_text(f'#!/bin/sh\necho "$@" >> "{log}"\n')
        script.chmod(script.stat().st_mode | stat.S_IXUSR)
        key = r"HKCU\Software\Wine\WineBrowser"
        env = self.session.desktop.env
        subprocess.run(["wine", "reg", "add", key, "/v", "Browsers", "/d", str(script), "/f"], env=env,
                       capture_output=True, check=True, timeout=60)
        self.addCleanup(subprocess.run, ["wine", "reg", "delete", key, "/v", "Browsers", "/f"], env=env,
                        capture_output=True, timeout=60)
        return log
