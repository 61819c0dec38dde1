"""Where trials run: threads on this machine, or the workers of a Dask cluster. Both hand back
futures of `trial.run_trial`."""

import concurrent.futures

from . import trial


class LocalRunner:
    """Trials at once on this machine, each a simulator of its own processes."""

    def __init__(self, parallel):
        self.parallel = parallel
        self._pool = concurrent.futures.ThreadPoolExecutor(max_workers=parallel)

    def describe(self):
        return f"this machine, {self.parallel} trial(s) at once"

    def submit(self, spec):
        return self._pool.submit(trial.run_trial, spec)

    def wait_any(self, futures, timeout=None):
        done, _ = concurrent.futures.wait(futures, timeout=timeout,
                                          return_when=concurrent.futures.FIRST_COMPLETED)
        return done

    def stop(self, futures=()):
        trial.stop_all()
        self._pool.shutdown(wait=True, cancel_futures=True)


class DaskRunner:
    """Trials on a Dask cluster's workers; each worker runs the simulator where it is, so the
    game's programs must be at the same paths there (or given with --sim and --tool)."""

    def __init__(self, address, parallel=None):
        import cloudpickle
        import distributed

        # The workers need only this module: it travels with each task.
        cloudpickle.register_pickle_by_value(trial)
        self._distributed = distributed
        self.client = distributed.Client(address, timeout=30)
        workers = len(self.client.scheduler_info().get("workers", {}))
        if workers == 0:
            self.client.wait_for_workers(1, timeout=60)
            workers = len(self.client.scheduler_info().get("workers", {}))
        self.parallel = parallel or max(1, sum(
            w.get("nthreads", 1) for w in self.client.scheduler_info()["workers"].values()))
        self.address = address
        self.workers = workers

    def describe(self):
        return (f"the Dask cluster at {self.address}, {self.workers} worker(s), "
                f"{self.parallel} trial(s) at once")

    def submit(self, spec):
        # pure=False: two trials with the same values are still two runs.
        return self.client.submit(trial.run_trial, spec, pure=False)

    def wait_any(self, futures, timeout=None):
        timeouts = (TimeoutError, getattr(self._distributed, "TimeoutError", TimeoutError))
        try:
            done, _ = self._distributed.wait(list(futures), timeout=timeout,
                                             return_when="FIRST_COMPLETED")
        except timeouts:
            return set()
        return set(done)

    def stop(self, futures=()):
        # A trial already running on a worker finishes there; its result is not waited for.
        if futures:
            self.client.cancel(list(futures))
        self.client.close()
