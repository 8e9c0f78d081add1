#!/usr/bin/python3
"""The venue pages in a real browser: headless Chromium, driven by Selenium, opens the page by
player, searches a name, reports the table's result with its code, and finds the report kept as
reported (on the director's page and by `quorvane-cli reported`).

    browser_test.py QUORVANE_CLI [--screenshots DIR]

Ends with 77 (skipped) when the browser cannot start; every wait is bounded, so the run takes a
few seconds. With --screenshots it also saves the phone pages at 390 x 844 into DIR.
"""
import os
import signal
import subprocess
import sys
import tempfile
import time

SKIP = 77


def run(cli, folder, *words, env=None):
    return subprocess.run([cli, "--dir", folder, *words], capture_output=True, text=True,
                          timeout=30, env=env)


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    cli = sys.argv[1]
    shots = sys.argv[sys.argv.index("--screenshots") + 1] if "--screenshots" in sys.argv else None
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.options import Options
        from selenium.webdriver.chrome.service import Service
        from selenium.webdriver.common.by import By
        from selenium.webdriver.support.ui import WebDriverWait
    except ImportError as error:
        print(f"SKIPPED: python3-selenium is not installed ({error})")
        return SKIP

    with tempfile.TemporaryDirectory() as folder:
        created = run(cli, folder, "create", "Spring Open")
        assert created.returncode == 0, created.stderr
        code = created.stdout.split()[-1]
        names = ["Ada Lindqvist", "Bo Hansen", "Cecilie Moe", "Dag Aune", "Eva Berg",
                 "Finn Dahl", "Gro Lie", "Hans Vik", "Ida Holm", "Jon Strand", "Kari Nes",
                 "Lars Eng", "Mia Foss", "Nils Rud", "Olga Sand", "Per Bakke"]
        for name in names:
            assert run(cli, folder, "enrol", code, name).returncode == 0
        env = dict(os.environ, QUORVANE_SEED="11")
        assert run(cli, folder, "draw", code, env=env).returncode == 0
        codes = dict(line.split("\t") for line in run(cli, folder, "show", code,
                                                      "codes").stdout.splitlines())
        server = subprocess.Popen([cli, "--dir", folder, "serve", code, "--port", "0"],
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        driver = None
        try:
            players = server.stdout.readline().split()[1]
            director = server.stdout.readline().split()[1]
            options = Options()
            for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                             "--disable-dev-shm-usage", "--window-size=390,844"):
                options.add_argument(argument)
            options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
            try:
                driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                          options=options)
            except Exception as error:  # no browser, no driver, or it cannot start here
                print(f"SKIPPED: the browser cannot start: {str(error).splitlines()[0]}")
                return SKIP
            driver.set_page_load_timeout(15)
            driver.set_window_size(390, 844)
            wait = WebDriverWait(driver, 10)

            # The page by player: the search box filters the rows as the name is typed, by the
            # inline script the Content-Security-Policy allows by its hash.
            driver.get(players + "players")
            rows = driver.find_elements(By.CSS_SELECTOR, "tbody tr")
            assert len(rows) == 16, len(rows)
            box = driver.find_element(By.ID, "q")
            box.send_keys("cecilie")
            wait.until(lambda d: len([r for r in d.find_elements(By.CSS_SELECTOR, "tbody tr")
                                      if r.is_displayed()]) in (1, 2))
            shown = [r for r in driver.find_elements(By.CSS_SELECTOR, "tbody tr")
                     if r.is_displayed()]
            assert any("Cecilie Moe" in r.text for r in shown), [r.text for r in shown]
            if shots:
                driver.save_screenshot(os.path.join(shots, "venue-players-phone.png"))
            # Her table, from the page by table.
            driver.get(players + "tables")
            table = next(r.find_elements(By.TAG_NAME, "td")[0].text
                         for r in driver.find_elements(By.CSS_SELECTOR, "tbody tr")
                         if "Cecilie Moe" in r.text)

            driver.get(players + "report")
            driver.find_element(By.NAME, "table").send_keys(table)
            driver.find_element(By.NAME, "code").send_keys(codes[table].lower())
            driver.find_element(By.NAME, "first").send_keys("6")
            driver.find_element(By.NAME, "second").send_keys("3")
            if shots:
                driver.save_screenshot(os.path.join(shots, "venue-report-phone.png"))
            driver.find_element(By.CSS_SELECTOR, "button[type=submit]").click()
            reply = wait.until(lambda d: d.find_element(By.ID, "reply")).text
            assert "reported" in reply, reply
            if shots:
                driver.get(players)
                driver.save_screenshot(os.path.join(shots, "venue-start-phone.png"))

            driver.get(director)
            listed = driver.find_element(By.ID, "reported").text
            assert "6-3" in listed and "reported" in listed, listed
            refused = [entry["message"] for entry in driver.get_log("browser")
                       if "Content Security Policy" in entry["message"]]
            assert not refused, refused
            kept = run(cli, folder, "reported", code).stdout
            assert kept == f"{table}\t6\t3\treported\n", kept
        finally:
            if driver:
                driver.quit()
            server.send_signal(signal.SIGTERM)
            server.wait(timeout=10)
    print("The venue pages work in the browser")
    return 0


if __name__ == "__main__":
    sys.exit(main())
